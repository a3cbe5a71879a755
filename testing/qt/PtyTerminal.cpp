/*
 * Connects a real window to a pty and moves bytes both ways. deliver writes at the far end and
 * waits until the kernel has queued the bytes at the near end; receive then runs one tick by hand
 * and expects an empty queue. The counts come from the near end held here, so isReady must be true
 * before they mean anything.
 */
#include "testing/PtyTerminal.h"

#include "testing/WindowUnderTest.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QThread>

#include <cstddef>

namespace {

TForm_Morvik::Environment Adjusted(TForm_Morvik::Environment environment, const QString &configFile,
                                   const std::function<void(TForm_Morvik::Environment &)> &adjust)
{
    environment.configFile = configFile;
    // Runs last, so adjust may replace configFile too.
    if (adjust)
        adjust(environment);
    return environment;
}

} // namespace

// The order of the members matters: far and nearHeld are initialised before form, whose
// environment takes the slave's path from far.
PtyTerminal::PtyTerminal(Ticks ticks, const QString &configFile,
                         const std::function<void(TForm_Morvik::Environment &)> &adjust)
    : form(Adjusted(RegisteringPorts({far.slavePath()}), configFile, adjust)), console(Find(form, Controls::kConsole)),
      field(Find(form, Controls::kEntry))
{
    form.show();
    form.activateWindow();
    Click(form, Controls::kConnect);
    // Stopped after the click, since connecting is what starts it.
    if (ticks == ByTest)
        form.Timer1->stop();
}

PtyTerminal::~PtyTerminal()
{
    if (ConnectSpent(form))
        Click(form, Controls::kDisconnect);
}

bool PtyTerminal::isReady()
{
    return nearHeld && ConnectSpent(form) && QTest::qWaitForWindowActive(&form);
}

bool PtyTerminal::sendFlowChar(char flowChar)
{
    const std::size_t before = far.waitingAtSlave();
    // The line discipline swallows the flow character itself, so the wait is for the '.' behind
    // it: one more byte in the queue means the flow character was taken first.
    far.send(std::string{flowChar, '.'});
    QElapsedTimer clock;
    clock.start();
    while (far.waitingAtSlave() <= before && clock.elapsed() < 10000)
        QThread::msleep(1);
    return far.waitingAtSlave() > before;
}

bool PtyTerminal::deliver(const QByteArray &bytes)
{
    const std::size_t before = far.waitingAtSlave();
    const std::size_t count = std::size_t(bytes.size());
    if (far.offer({bytes.constData(), count}) != count)
        return false;
    // The kernel hands them over a moment later; half a minute is only a guard.
    QElapsedTimer clock;
    clock.start();
    while (far.waitingAtSlave() < before + count && clock.elapsed() < 30000)
        QThread::usleep(200);
    // The count must match exactly: with 3 bytes waiting before and 5 delivered, 8 passes, while 7
    // after the guard or 9 fails.
    return far.waitingAtSlave() == before + count;
}

bool PtyTerminal::receive(const QByteArray &bytes)
{
    if (!deliver(bytes))
        return false;
    // This one tick must also take whatever waited before deliver, or the queue is not empty
    // below.
    form.Timer1Timer();
    QCoreApplication::processEvents();
    return far.waitingAtSlave() == 0;
}

QByteArray PtyTerminal::sentUpToZero()
{
    const QByteArray sent = QByteArray::fromStdString(far.receiveThrough('\0'));
    // The marker makes a missing zero byte show up in a failed comparison instead of passing for a
    // complete send.
    return sent.endsWith('\0') ? sent.chopped(1) : sent + "<no zero byte>";
}

QString PtyTerminal::shown()
{
    console->selectAll();
    const QString text = console->selectedText();
    console->setSelection(0, 0);
    return text;
}

void PtyTerminal::setField(const QString &text, int anchor, int caret)
{
    field->setText(text);
    // The length may be negative: anchor 5 and caret 2 give -3, which selects backwards and leaves
    // the caret at 2.
    field->setSelection(anchor, caret - anchor);
}

QByteArray PtyTerminal::lines(int count)
{
    QByteArray bytes;
    // Each line takes 10 bytes, 12 giving "......12" and CR LF, as long as the number fits in 8
    // digits.
    for (int i = 0; i < count; ++i)
        bytes += QByteArray::number(i).rightJustified(8, '.') + "\r\n";
    return bytes;
}
