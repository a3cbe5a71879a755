/*
 * Polls from a timer owned by the application, since the call returns before the box opens.
 */
#include "testing/ModalAnswer.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

void AnswerNextModal(std::function<void(QWidget *box)> answer)
{
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer = std::move(answer)] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box || !box->isVisible())
            return;
        poll->stop();
        // Not deleted at once: the timer is still emitting, and this lambda, which holds answer,
        // goes with it.
        poll->deleteLater();
        answer(box);
    });
    poll->start(5);
}
