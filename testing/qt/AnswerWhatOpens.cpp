/*
 * Answers a modal box or popup while the call that opens it is still running: if open blocks in an
 * event loop, the timer still ticks there and hands the first visible one to answer.
 */
#include "testing/AnswerWhatOpens.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace {

QWidget *Opened(Opens kind)
{
    QWidget *opened = kind == Opens::ModalBox ? QApplication::activeModalWidget() : QApplication::activePopupWidget();
    return opened && opened->isVisible() ? opened : nullptr;
}

} // namespace

bool AnswerWhatOpens(Opens kind, const std::function<void()> &open, const std::function<void(QWidget *)> &answer)
{
    bool answered = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *opened = Opened(kind);
        if (!opened)
            return;
        // Stopped before answering, since answer may run an event loop, where another tick would
        // answer again.
        poll.stop();
        answered = true;
        answer(opened);
    });
    poll.start(5);
    open();
    return answered;
}
