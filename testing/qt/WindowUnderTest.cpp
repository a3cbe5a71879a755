/*
 * Sets up the main window and reads its state from its controls and timers. ConnectedWindow
 * registers one port, runs the connect handler and returns the window only with its receive timer
 * running; RunPolls then does the status timer's work by hand. Box texts are converted from code
 * page 1251 for comparison.
 */
#include "testing/WindowUnderTest.h"

#include "platform/CodePage1251.h"

#include <QCoreApplication>
#include <QTest>

#include <stdexcept>

const QByteArray kFirstLine = QByteArray::fromStdString(Utf8ToCp1251("Окно для вывода данных.\r\n"));

void Click(const QWidget &window, Control<QAbstractButton> button)
{
    QTest::mouseClick(Find(window, button), Qt::LeftButton);
}

bool ConnectSpent(TForm_Morvik &form)
{
    return !Find(form, Controls::kConnect)->isEnabled();
}

bool Connected(TForm_Morvik &form)
{
    return ConnectSpent(form) && Find(form, Controls::kDisconnect)->isEnabled() && form.Timer1->isActive();
}

bool Disconnected(TForm_Morvik &form)
{
    return !ConnectSpent(form) && !Find(form, Controls::kDisconnect)->isEnabled() && !form.Timer1->isActive() &&
           Find(form, Controls::kEntry)->isReadOnly() && form.windowTitle() == QStringLiteral("Morvik v1.0");
}

std::unique_ptr<TForm_Morvik> ConnectedWindow(const std::string &port, std::shared_ptr<FrameClock> frameClock)
{
    TForm_Morvik::Environment environment = RegisteringPorts({port});
    environment.frameClock = std::move(frameClock);
    auto form = std::make_unique<TForm_Morvik>(std::move(environment));
    form->show();
    form->Button1Click();
    QCoreApplication::processEvents();
    // The running receive timer is the sign that the connect worked; on a throw the window is
    // destroyed with form.
    if (!form->Timer1->isActive())
        throw std::runtime_error("connect failed on " + port);
    return form;
}

void RunPolls(TForm_Morvik &form, SteppedFrameClock &clock, int polls)
{
    for (int poll = 0; poll < polls; ++poll) {
        // The interval is read anew on each turn. If it were 100 ms, the default 300 polls would
        // move the clock on by 30 seconds.
        clock.step(form.Timer2->interval());
        QCoreApplication::processEvents();
        form.Timer2Timer();
    }
}

QStringList BoxTexts(const MessageBoxRecorder &boxes)
{
    QStringList texts;
    for (const MessageBoxRecorder::Call &call : boxes.calls)
        texts << QString::fromStdString(Cp1251ToUtf8(call.text));
    return texts;
}

QStringList OneBox(const std::string &text)
{
    // Converted as in BoxTexts and put in a list of one, so that no box, a second box or another
    // text each fail the comparison.
    return {QString::fromStdString(Cp1251ToUtf8(text))};
}
