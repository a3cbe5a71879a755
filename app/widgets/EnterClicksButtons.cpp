/*
 * Makes a plain Enter click the focused push button, through one event filter that the window owns
 * and its buttons share. Buttons added after the call are not covered.
 */
#include "app/widgets/EnterClicksButtons.h"

#include <QKeyEvent>
#include <QPushButton>

namespace {

class EnterClick : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // With Shift, Ctrl or Alt held Enter is no click.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // The cast holds because the filter is installed on push buttons only.
        static_cast<QPushButton *>(watched)->click();
        // Reporting the key as handled keeps it from the button itself.
        return true;
    }
};

} // namespace

void LetEnterClickButtons(QWidget &window)
{
    auto *enterClick = new EnterClick(&window);
    for (QPushButton *button : window.findChildren<QPushButton *>())
        button->installEventFilter(enterClick);
}
