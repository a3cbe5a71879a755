/*
 * Asks whether to leave the program; only No, or Escape standing for it, gives false. Closing the
 * box by its frame counts as leaving, so an event filter notes that case while no button has been
 * clicked yet.
 */
#include "app/window/CloseConfirmation.h"

#include <QEvent>
#include <QMessageBox>
#include <QPushButton>

namespace {

// QMessageBox turns a close by the frame into its Escape button; here a close
// without a clicked button must stay "no answer".
class FrameCloseWatcher : public QObject {
public:
    explicit FrameCloseWatcher(QMessageBox &box) : box_(box) {}
    bool closedWithoutAnswer = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &box_ && event->type() == QEvent::Close && !box_.clickedButton())
            closedWithoutAnswer = true;
        // The close still goes on to the box; the filter only takes note of it.
        return false;
    }

private:
    QMessageBox &box_;
};

} // namespace

bool ConfirmExit(QWidget *parent)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"),
                    QStringLiteral("Вы уверенны, что хотите выйти из программы?"), QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("CloseConfirmation"));
    QPushButton *yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    yes->setObjectName(QStringLiteral("Yes"));
    no->setObjectName(QStringLiteral("No"));
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    FrameCloseWatcher watcher(box);
    box.installEventFilter(&watcher);
    box.exec();
    // clickedButton alone would not do: after a close by the frame it names No, the escape button.
    return watcher.closedWithoutAnswer || box.clickedButton() != no;
}
