/*
 * Exercises the terminal side of the window: what received bytes do to the console, when the
 * window wakes to read them, and what typed keys send and leave in the entry field. Most tests run
 * on a pseudo-terminal, where bytes really cross a device; those that need exact read sizes, a
 * hang-up or a call log use a fake port. Received data goes from the port through a tick of Timer1
 * to the console, which holds the bytes while the view shows them as text. Sent data is read back
 * up to the zero byte that Send puts out, so tests of keys press Send last to mark the end.
 */
#include "app/Morvik.h"
#include "app/console/StreamFrame.h"
#include "testing/PtyTerminal.h"
#include "testing/SteppedFrameClock.h"
#include "testing/WindowUnderTest.h"

#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <cstddef>

using namespace Controls;

// QtTest pairs a slot with the one of the same name ending in _data and runs it once for each row
// of that table. A row's name appears in the failure message, so it should say what the row is
// about.
class MorvikTerminalTest : public QObject {
    Q_OBJECT
private slots:
    void receivedBytes_data();
    void receivedBytes();
    void aTickWithoutDataLeavesTextViewAndSelection();
    void dataBringsTheEndIntoViewAndDropsTheSelection();
    void aPtyTicksWhenBytesArriveAndOnlyThen();
    void aFakePortTicksWhenInputIsQueuedAndOnlyThen();
    void aHungUpPortStopsWakingTheTickAndStaysConnected();
    void aTrickleIsTakenOnceAStreamFrame();
    void arrivalsCutAnywhereEndUpByteExact();
    void oneTickTakesAtMost65535BytesAndTheNextTheRest();
    void aStreamLongerThanOneTickArrivesWhole();
    void clearEmptiesTheConsoleOnly();
    void theConsoleOutlivesAReconnect();
    void typedKeys_data();
    void typedKeys();
    void tabSendsNothingAndMovesOn();
    void committedTextGoesThroughTheKeyHandler();
    void pastedTextSendsNothingAndStaysUntilTheNextKey();
    void sendSendsOneZeroByteAndShowsTheStart();
    void keypadOneAppendsAndShowsTheStart();
    void typingWhileDisconnectedSendsNothing();
};

void MorvikTerminalTest::receivedBytes_data()
{
    // Each entry of `reads` is delivered separately, so a row can place the cut between two reads.
    // `held` is the bytes the console keeps, and `shown` the text it displays for them.
    QTest::addColumn<QList<QByteArray>>("reads");
    QTest::addColumn<QByteArray>("held");
    QTest::addColumn<QString>("shown");
    // The length is given explicitly because a zero byte would end the data if it were taken as a
    // plain C string.
    const auto bytes = [](const char *data, int size) { return QByteArray(data, size); };
    QByteArray cyrillic;
    // The 64 bytes from 0xC0 to 0xFF are the Russian capital and small letters of code page 1251,
    // without Ё and ё, which lie outside this range.
    for (int b = 0xC0; b <= 0xFF; ++b)
        cyrillic += char(b);

    QTest::newRow("plain text") << QList<QByteArray>{"Hello, world"} << QByteArray("Hello, world") << "Hello, world";
    QTest::newRow("zero inside") << QList<QByteArray>{bytes("AB\0CD", 5)} << QByteArray("ABCD") << "ABCD";
    QTest::newRow("zero first") << QList<QByteArray>{bytes("\0AB", 3)} << QByteArray("AB") << "AB";
    QTest::newRow("zeros only") << QList<QByteArray>{bytes("\0\0", 2)} << QByteArray() << "";
    QTest::newRow("CR LF in one read") << QList<QByteArray>{"one\r\ntwo"} << QByteArray("one\r\ntwo") << "one\ntwo";
    // The carriage return ends one read and the line feed begins the next. They must still show as
    // one line break, so the console has to join them across the cut.
    QTest::newRow("CR LF split across reads")
        << QList<QByteArray>{"one\r", "\ntwo"} << QByteArray("one\r\ntwo") << "one\ntwo";
    QTest::newRow("lone LF") << QList<QByteArray>{"one\ntwo"} << QByteArray("one\ntwo") << "one\ntwo";
    QTest::newRow("lone CR") << QList<QByteArray>{"one\rtwo"} << QByteArray("one\rtwo") << "one\ntwo";
    QTest::newRow("LF CR is two breaks") << QList<QByteArray>{"one\n\rtwo"} << QByteArray("one\n\rtwo") << "one\n\ntwo";
    QTest::newRow("C0 to FF") << QList<QByteArray>{cyrillic} << cyrillic
                              << "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюя";
    // The literals are split after \x07 because a hexadecimal escape takes in every hex digit that
    // follows, and the c would become part of it.
    QTest::newRow("other control bytes as they are")
        << QList<QByteArray>{"a\tb\x07"
                             "c\x1b"}
        << QByteArray("a\tb\x07"
                      "c\x1b")
        << QStringLiteral("a\tb") + QChar(0x07) + QStringLiteral("c") + QChar(0x1B);
    QTest::newRow("a short read after a long one")
        << QList<QByteArray>{"ABCDEFGH", "xy"} << QByteArray("ABCDEFGHxy") << "ABCDEFGHxy";
    // The zero read adds nothing, so the pieces join to "12\r\r\n3". The first CR is a break of
    // its own and the CR LF after it is a second one, which gives an empty line between 12 and 3.
    QTest::newRow("each read on from where the last ended")
        << QList<QByteArray>{"1", bytes("\0", 1), "2\r", "\r\n", "3"} << QByteArray("12\r\r\n3") << "12\n\n3";
}

void MorvikTerminalTest::receivedBytes()
{
    QFETCH(QList<QByteArray>, reads);
    QFETCH(QByteArray, held);
    QFETCH(QString, shown);
    PtyTerminal terminal;
    QVERIFY(terminal.isReady());
    QCOMPARE(terminal.console->text(), kFirstLine);

    for (const QByteArray &read : reads)
        QVERIFY(terminal.receive(read));
    // The bytes are compared with their line breaks as received, the shown text with each break as
    // a single line feed. The opening line of the console stays in front in both.
    QCOMPARE(terminal.console->text(), kFirstLine + held);
    QCOMPARE(terminal.shown(), QStringLiteral("Окно для вывода данных.\n") + shown);
}

void MorvikTerminalTest::aTickWithoutDataLeavesTextViewAndSelection()
{
    PtyTerminal terminal;
    QVERIFY(terminal.isReady());
    ConsolePane *console = terminal.console;
    QVERIFY(terminal.receive(terminal.lines(300)));
    // The view is put halfway and a selection made, so that a jump to either end or a lost
    // selection can be noticed. The check below confirms that the view really rests at neither end
    // before anything is tested.
    console->verticalScrollBar()->setValue(console->verticalScrollBar()->maximum() / 2);
    console->setSelection(500, 40);
    const QByteArray text = console->text();
    const qsizetype top = console->firstVisibleOffset();
    QVERIFY(top > 0 && !console->isEndVisible());

    // No bytes at all and three zero bytes must come to the same thing. Zeros are dropped before
    // they reach the text, so a read of nothing else does not count as new data.
    for (const QByteArray &nothing : {QByteArray(), QByteArray(3, '\0')}) {
        QVERIFY(terminal.receive(nothing));
        QCOMPARE(console->text(), text);
        QCOMPARE(console->firstVisibleOffset(), top);
        QCOMPARE(console->selectionStart(), qsizetype(500));
        QCOMPARE(console->selectionLength(), qsizetype(40));
    }
}

void MorvikTerminalTest::dataBringsTheEndIntoViewAndDropsTheSelection()
{
    PtyTerminal terminal;
    QVERIFY(terminal.isReady());
    ConsolePane *console = terminal.console;
    QVERIFY(terminal.receive(terminal.lines(300)));
    QVERIFY(console->isEndVisible());
    // The view is taken away from the end first; otherwise finding the end visible after new data
    // would prove nothing.
    console->verticalScrollBar()->setValue(0);
    console->setSelection(10, 20);
    QVERIFY(!console->isEndVisible());

    QVERIFY(terminal.receive("more"));
    QVERIFY(console->isEndVisible());
    QCOMPARE(console->selectionLength(), qsizetype(0));
    QVERIFY(console->text().endsWith("\r\nmore"));
}

namespace {

// The window's own ticks, counted while the event loop runs for a while.
int TicksWhileWaiting(TForm_Morvik &form, int milliseconds)
{
    // The spy counts from this point on, and the wait keeps the event loop running. A result of 0
    // therefore means that nothing woke the window, not that it had no chance to wake.
    QSignalSpy ticks(form.Timer1, &ReadinessTimer::timeout);
    QTest::qWait(milliseconds);
    return int(ticks.count());
}

} // namespace

void MorvikTerminalTest::aPtyTicksWhenBytesArriveAndOnlyThen()
{
    // Listening is asked for because the ticks have to come from the window itself here.
    PtyTerminal terminal(PtyTerminal::Listening);
    QVERIFY(terminal.isReady());
    QCOMPARE(TicksWhileWaiting(terminal.form, 200), 0);

    QSignalSpy ticks(terminal.form.Timer1, &ReadinessTimer::timeout);
    QCOMPARE(terminal.far.offer("abc"), std::size_t(3));
    QTRY_COMPARE(terminal.console->text(), kFirstLine + "abc");
    // The number of ticks is left open upwards, since the three bytes may be handed over in more
    // than one piece.
    QVERIFY(ticks.count() >= 1);
    QCOMPARE(TicksWhileWaiting(terminal.form, 200), 0);
    // Active means armed, not ticking: the timer remains active through a silent stretch without a
    // single timeout.
    QVERIFY(terminal.form.Timer1->isActive());
}

void MorvikTerminalTest::aFakePortTicksWhenInputIsQueuedAndOnlyThen()
{
    FakePortWindow window;
    FakeDevice &port = window.port;
    TForm_Morvik &form = window.form;
    auto *console = Find(form, kConsole);
    Click(form, kConnect);
    QCOMPARE(TicksWhileWaiting(form, 100), 0);

    QSignalSpy ticks(form.Timer1, &ReadinessTimer::timeout);
    port.queueInput("one");
    port.queueInput("two");
    QTRY_COMPARE(console->text(), kFirstLine + "onetwo");
    // Both pieces were queued before the event loop ran, so one tick takes them together.
    QCOMPARE(ticks.count(), 1);
    QCOMPARE(TicksWhileWaiting(form, 100), 0);

    // Disarmed, queued input waits for the next Connect.
    Click(form, kDisconnect);
    // Nothing listens after Disconnect, so this input raises no tick. It stays with the device and
    // is read once the port is connected again.
    port.queueInput("three");
    QCOMPARE(TicksWhileWaiting(form, 100), 0);
    Click(form, kConnect);
    QTRY_COMPARE(console->text(), kFirstLine + "onetwothree");
}

// A hung-up line is readable for ever with nothing to read: after the tick
// that finds it so, nothing wakes the window; it stays connected, and
// Disconnect and a new Connect work.
void MorvikTerminalTest::aHungUpPortStopsWakingTheTickAndStaysConnected()
{
    FakePortWindow window;
    FakeDevice &port = window.port;
    TForm_Morvik &form = window.form;
    auto *console = Find(form, kConsole);
    Click(form, kConnect);

    port.queueInput("last words");
    // The hang-up follows data that has not been read yet. The last words must still be shown
    // before the window stops listening.
    port.hangUp();
    QSignalSpy ticks(form.Timer1, &ReadinessTimer::timeout);
    QTRY_VERIFY(!form.Timer1->isListening());
    QCOMPARE(console->text(), kFirstLine + "last words");
    // Counts the read calls in the device's log. A window that went on reading the dead line
    // without a tick would show up here and not in the spy.
    const auto reads = [&port] { return std::count(port.calls().begin(), port.calls().end(), CommOp::ReadFile); };
    const auto readsAtHangUp = reads();
    QCOMPARE(TicksWhileWaiting(form, 200), 0);
    QCOMPARE(reads(), readsAtHangUp);
    // Two ticks are allowed, one that takes the last words and one that finds nothing left.
    QVERIFY(ticks.count() <= 2);
    // The two states part here: the timer stays active, which goes with being connected, while it
    // has stopped listening to the line.
    QVERIFY(form.Timer1->isActive());
    QVERIFY(ConnectSpent(form));

    Click(form, kDisconnect);
    QVERIFY(!form.Timer1->isActive());
    QVERIFY(!ConnectSpent(form));
    Click(form, kConnect);
    QVERIFY(form.Timer1->isActive());
    // Checked straight after the click, before the event loop has had a chance to run a tick on
    // the device that is still hung up.
    QVERIFY(form.Timer1->isListening());
}

// Bytes arriving every few milliseconds wake the window once a stream frame,
// not once for each piece, and all of them arrive.
void MorvikTerminalTest::aTrickleIsTakenOnceAStreamFrame()
{
    FakeDeviceProvider fake;
    ScopedDeviceProvider use(fake);
    FakeDevice &port = fake.device("COM1");
    const auto clock = std::make_shared<SteppedFrameClock>();
    const auto form = ConnectedWindow("COM1", clock);
    ConsolePane *console = Find(*form, kConsole);

    QSignalSpy ticks(form->Timer1, &ReadinessTimer::timeout);
    QByteArray sent;
    for (int ms = 0; ms < 400; ms += 2) {
        // Each piece is the offset at which it starts: "0", "3", "6", "9", "12" and so on, each
        // with CR LF. A lost or misplaced piece therefore changes the text in a way that shows
        // where it happened.
        const QByteArray piece = QByteArray::number(sent.size()) + "\r\n";
        sent += piece;
        port.queueInput(piece.toStdString());
        QCoreApplication::processEvents();
        clock->step(2);
    }
    // One more whole frame has to pass, or the last pieces would go on waiting for a clock that no
    // longer moves.
    clock->step(kStreamFrameMs);
    QTRY_COMPARE(console->text(), kFirstLine + sent);
    QVERIFY(sent.size() > 0);
    QVERIFY(ticks.count() >= 2);
    // The limit grows with the frames that have passed, not with the 200 pieces sent. The 2 leaves
    // room for the ticks at either edge.
    QVERIFY(ticks.count() <= 2 + clock->nowMs() / kStreamFrameMs);
}

// Arrivals of any length, cut through line breaks and zero bytes, taken by
// the window's own ticks and painted frame by frame: the console holds every
// byte sent but the zero bytes, in order, and shows the end.
void MorvikTerminalTest::arrivalsCutAnywhereEndUpByteExact()
{
    FakePortWindow window;
    FakeDevice &port = window.port;
    TForm_Morvik &form = window.form;
    form.show();
    auto *console = Find(form, kConsole);
    Click(form, kConnect);

    // The seed is fixed, so the same cuts and pauses come up in every run.
    QRandomGenerator random(12);
    // The zero inside the literal is one of the bytes to choose from, and `sizeof` counts it where
    // a string length would stop. The 1 taken off below removes the closing zero. CR stands twice,
    // which makes line breaks cut in two more frequent.
    const char alphabet[] = "ab \r\n\r\0\t\xC0\xFF";
    QByteArray sent;
    for (int arrival = 0; arrival < 400; ++arrival) {
        // Every fiftieth arrival may reach 69,999 bytes, more than one tick takes; the others stay
        // below 120. A length of 0 can come up as well and must do no harm.
        QByteArray bytes(random.bounded(arrival % 50 == 0 ? 70000 : 120), Qt::Uninitialized);
        for (char &byte : bytes)
            byte = alphabet[random.bounded(int(sizeof alphabet - 1))];
        port.queueInput(bytes.toStdString());
        sent += bytes;
        // About one arrival in four is followed by a wait of up to 19 ms in the event loop. Ticks
        // and painting so fall at irregular points between the arrivals.
        if (random.bounded(4) == 0)
            QTest::qWait(random.bounded(20));
    }
    sent.removeIf([](char byte) { return byte == '\0'; });
    // The size is waited for first, and the contents are compared once everything has arrived.
    QTRY_COMPARE(console->text().size(), kFirstLine.size() + sent.size());
    QCOMPARE(console->text(), kFirstLine + sent);
    QVERIFY(console->isEndVisible());
}

// A pty hands over at most 4 KB per read, so the fake device shows the limit.
void MorvikTerminalTest::oneTickTakesAtMost65535BytesAndTheNextTheRest()
{
    FakePortWindow setup;
    FakeDevice &port = setup.port;
    TForm_Morvik &form = setup.form;
    Click(form, kConnect);
    // With the timer stopped, the direct calls below are what reads the port, so each call stands
    // for exactly one tick.
    form.Timer1->stop();
    auto *console = Find(form, kConsole);
    QByteArray data(65535 + 100, Qt::Uninitialized);
    for (qsizetype i = 0; i < data.size(); ++i)
        data[i] = char('A' + i % 26);
    port.queueInput(data.toStdString());
    port.queueInput("tail");

    form.Timer1Timer();
    QCOMPARE(console->text(), kFirstLine + data.left(65535));
    // The second tick takes the remaining 100 bytes and the four of "tail" in one go: the limit
    // applies to a tick, not to a queued piece. The third call finds nothing and must leave the
    // text alone.
    form.Timer1Timer();
    QCOMPARE(console->text(), kFirstLine + data + "tail");
    form.Timer1Timer();
    QCOMPARE(console->text(), kFirstLine + data + "tail");
}

void MorvikTerminalTest::aStreamLongerThanOneTickArrivesWhole()
{
    PtyTerminal terminal;
    QVERIFY(terminal.isReady());
    QByteArray data(200000, Qt::Uninitialized);
    // The values run from 1 to 255 and leave out zero, which the console would drop, so the
    // lengths can be compared directly.
    for (qsizetype i = 0; i < data.size(); ++i)
        data[i] = char(1 + i % 255);

    QElapsedTimer clock;
    clock.start();
    qsizetype offered = 0;
    while (terminal.console->text().size() < kFirstLine.size() + data.size() && clock.elapsed() < 10000) {
        // The terminal accepts just as much as its buffer has room for, and `offered` moves on by
        // that amount. Offering and reading have to alternate; without the tick the buffer would
        // stay full. At 65,535 bytes a tick the whole takes four ticks or more.
        offered += qsizetype(terminal.far.offer({data.constData() + offered, std::size_t(data.size() - offered)}));
        terminal.form.Timer1Timer();
    }
    QCOMPARE(terminal.console->text(), kFirstLine + data);
}

void MorvikTerminalTest::clearEmptiesTheConsoleOnly()
{
    PtyTerminal terminal;
    QVERIFY(terminal.isReady());
    terminal.field->setText("12");
    Click(terminal.form, kClear);
    // Clear removes the console's opening line too, so later data starts from nothing. The entry
    // field and the connection are left alone.
    QCOMPARE(terminal.console->text(), QByteArray());
    QCOMPARE(terminal.field->text(), QStringLiteral("12"));
    QVERIFY(ConnectSpent(terminal.form));

    QVERIFY(terminal.receive("X\r\n"));
    QCOMPARE(terminal.console->text(), QByteArray("X\r\n"));
    Click(terminal.form, kClear);
    // A second Clear on an empty console must leave it empty, with the view at its start.
    Click(terminal.form, kClear);
    QCOMPARE(terminal.console->text(), QByteArray());
    QCOMPARE(terminal.console->firstVisibleOffset(), qsizetype(0));
}

void MorvikTerminalTest::theConsoleOutlivesAReconnect()
{
    PtyTerminal terminal;
    QVERIFY(terminal.isReady());
    QVERIFY(terminal.receive("abc"));
    Click(terminal.form, kDisconnect);
    Click(terminal.form, kConnect);
    QVERIFY(ConnectSpent(terminal.form));
    // The comparison is exact, so it also shows that connecting again adds no second opening line.
    QCOMPARE(terminal.console->text(), kFirstLine + "abc");
}

void MorvikTerminalTest::typedKeys_data()
{
    // A row sets the field's text, anchor and caret, presses one key, and gives the bytes expected
    // at the port and the field afterwards. Where the two positions differ, the part between them
    // is selected.
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("anchorAfter");
    QTest::addColumn<int>("caretAfter");
    const auto row = [](const char *name, const QString &before, int anchor, int caret, int key, int modifiers,
                        const QString &text, const QByteArray &sent, const QString &after, int anchorAfter,
                        int caretAfter) {
        QTest::newRow(name) << before << anchor << caret << key << modifiers << text << sent << after << anchorAfter
                            << caretAfter;
    };
    const int none = Qt::NoModifier;
    const int ctrl = Qt::ControlModifier;
    const int shift = Qt::ShiftModifier;
    const QString byKey; // the text QTest gives the key

    // A key that sends first resets the field to one space with the caret before it, and a digit
    // is then entered there. So "12" and the key 5 send "5" and leave "5 " with the caret at 1.
    row("digit into 12", "12", 2, 2, Qt::Key_5, none, byKey, "5", "5 ", 1, 1);
    row("letter", "5 ", 1, 1, Qt::Key_A, none, byKey, "a", " ", 0, 0);
    // A comma stays in the field as a digit does. Letters, the full stop and the space are sent
    // too but leave just the single space.
    row("comma", "5 ", 1, 1, Qt::Key_Comma, none, byKey, ",", ", ", 1, 1);
    row("full stop", ", ", 1, 1, Qt::Key_Period, none, byKey, ".", " ", 0, 0);
    row("space", "12", 2, 2, Qt::Key_Space, none, byKey, " ", " ", 0, 0);
    row("capital letter", "12", 2, 2, Qt::Key_A, Qt::ShiftModifier, "A", "A", " ", 0, 0);
    row("keypad digit", "12", 2, 2, Qt::Key_7, Qt::KeypadModifier, byKey, "7", "7 ", 1, 1);
    row("Enter", "12", 2, 2, Qt::Key_Return, none, byKey, "\r", " ", 0, 0);
    row("keypad Enter", "12", 2, 2, Qt::Key_Enter, Qt::KeypadModifier, byKey, "\r", " ", 0, 0);
    row("Backspace does not delete", "12", 2, 2, Qt::Key_Backspace, none, byKey, "\b", " ", 0, 0);
    row("Escape", "12", 2, 2, Qt::Key_Escape, none, byKey, "\x1b", " ", 0, 0);
    // Ctrl with a letter sends the letter's code with its upper bits removed: A is 0x41 and gives
    // 0x01. The usual editing shortcuts give way to this.
    row("Ctrl+A does not select", "12", 2, 2, Qt::Key_A, ctrl, byKey, "\x01", " ", 0, 0);
    row("Ctrl+C does not copy", "12", 0, 2, Qt::Key_C, ctrl, byKey, "\x03", " ", 0, 0);
    row("Ctrl+V does not paste", "12", 2, 2, Qt::Key_V, ctrl, byKey, "\x16", " ", 0, 0);
    row("Ctrl+X does not cut", "12", 0, 2, Qt::Key_X, ctrl, byKey, "\x18", " ", 0, 0);
    row("Ctrl+Z does not undo", "12", 2, 2, Qt::Key_Z, ctrl, byKey, "\x1a", " ", 0, 0);
    row("Ctrl+Shift+Z", "12", 2, 2, Qt::Key_Z, ctrl | Qt::ShiftModifier, byKey, "\x1a", " ", 0, 0);
    // Ctrl with a digit has no control code here, so nothing is sent and, unlike after a key that
    // sends, the field keeps its text.
    row("Ctrl with a digit sends nothing", "12", 2, 2, Qt::Key_1, ctrl, byKey, "", "12", 2, 2);
    row("Ctrl+2 without Shift sends nothing", "12", 2, 2, Qt::Key_2, ctrl, byKey, "", "12", 2, 2);
    row("Ctrl+[", "12", 2, 2, Qt::Key_BracketLeft, ctrl, byKey, "\x1b", " ", 0, 0);
    row("Ctrl+\\", "12", 2, 2, Qt::Key_Backslash, ctrl, byKey, "\x1c", " ", 0, 0);
    row("Ctrl+]", "12", 2, 2, Qt::Key_BracketRight, ctrl, byKey, "\x1d", " ", 0, 0);
    // The expected byte is a zero, which has to be built with an explicit length; an empty literal
    // would mean that nothing is sent.
    row("Ctrl+@ as Send does", "12", 2, 2, Qt::Key_At, ctrl | shift, byKey, QByteArray(1, '\0'), " ", 0, 0);
    row("Ctrl+^", "12", 2, 2, Qt::Key_AsciiCircum, ctrl | shift, byKey, "\x1e", " ", 0, 0);
    row("Ctrl+_", "12", 2, 2, Qt::Key_Underscore, ctrl | shift, byKey, "\x1f", " ", 0, 0);
    // Ctrl turns Enter's CR into LF, just as it turns Backspace's 0x08 into 0x7F.
    row("Ctrl+Enter", "12", 2, 2, Qt::Key_Return, ctrl, byKey, "\n", " ", 0, 0);
    row("Ctrl+keypad Enter", "12", 2, 2, Qt::Key_Enter, ctrl | Qt::KeypadModifier, byKey, "\n", " ", 0, 0);
    row("Ctrl+Backspace", "12", 2, 2, Qt::Key_Backspace, ctrl, byKey, "\x7f", " ", 0, 0);
    row("Alt with a letter types nothing", "12", 2, 2, Qt::Key_A, Qt::AltModifier, byKey, "", "12", 2, 2);
    row("Alt with a digit types nothing", "12", 2, 2, Qt::Key_5, Qt::AltModifier, byKey, "", "12", 2, 2);
    row("Alt with Enter", "12", 2, 2, Qt::Key_Return, Qt::AltModifier, byKey, "", "12", 2, 2);
    // Some systems report AltGr as Ctrl and Alt together. The event then carries a printable
    // character, and that is sent instead of a control code.
    row("AltGr as Ctrl+Alt types its character", "12", 2, 2, Qt::Key_Q, ctrl | Qt::AltModifier, "@", "@", " ", 0, 0);
    // When the field already holds just the space, it is not reset and the digit goes in where the
    // caret is: "7 " before the space, " 7" after it, and "7" when the space is selected.
    row("caret at the start of the space", " ", 0, 0, Qt::Key_7, none, byKey, "7", "7 ", 1, 1);
    row("caret after the space", " ", 1, 1, Qt::Key_7, none, byKey, "7", " 7", 2, 2);
    row("space selected", " ", 0, 1, Qt::Key_7, none, byKey, "7", "7", 1, 1);
    row("Cyrillic letter", "12", 2, 2, 0x416, none, "ж", "\xE6", " ", 0, 0);
    row("capital Yo", "12", 2, 2, 0x401, Qt::ShiftModifier, "Ё", "\xA8", " ", 0, 0);
    row("euro sign", "12", 2, 2, Qt::Key_unknown, none, "€", "\x88", " ", 0, 0);
    // A character with no place in code page 1251 is sent as a question mark.
    row("letter code page 1251 lacks", "12", 2, 2, Qt::Key_Udiaeresis, none, "ü", "?", " ", 0, 0);
    // This character takes two UTF-16 units but must give one question mark, not two.
    row("character beyond 16 bits", "12", 2, 2, Qt::Key_unknown, none, "\U0001F600", "?", " ", 0, 0);
    // Keys that move the caret or delete ahead send nothing and work as in an ordinary line edit.
    row("Left", "12", 2, 2, Qt::Key_Left, none, byKey, "", "12", 1, 1);
    row("Shift+Left", "12", 2, 2, Qt::Key_Left, Qt::ShiftModifier, byKey, "", "12", 2, 1);
    row("Delete", "12", 0, 0, Qt::Key_Delete, none, byKey, "", "2", 0, 0);
    row("Home", "12", 2, 2, Qt::Key_Home, none, byKey, "", "12", 0, 0);
    row("End", "12", 0, 0, Qt::Key_End, none, byKey, "", "12", 2, 2);
    row("F1", "12", 2, 2, Qt::Key_F1, none, byKey, "", "12", 2, 2);
}

void MorvikTerminalTest::typedKeys()
{
    QFETCH(QString, before);
    QFETCH(int, anchor);
    QFETCH(int, caret);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(QByteArray, sent);
    QFETCH(QString, after);
    QFETCH(int, anchorAfter);
    QFETCH(int, caretAfter);
    PtyTerminal terminal;
    QVERIFY(terminal.isReady());
    QLineEdit *field = terminal.field;
    field->setFocus();
    // A known text on the clipboard serves the rows with Ctrl+C, Ctrl+X and Ctrl+V: the first two
    // must not replace it, and the last must not put it into the field.
    QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
    terminal.setField(before, anchor, caret);

    const auto mods = Qt::KeyboardModifiers(modifiers);
    // An empty text lets QTest derive the character from the key. The rows that name a text need
    // an event of their own, since the key code alone does not give it.
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key(key), mods);
    else
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key(key), text, mods);

    QCOMPARE(field->text(), after);
    QCOMPARE(field->cursorPosition(), caretAfter);
    QCOMPARE(field->selectionLength(), std::abs(caretAfter - anchorAfter));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("clip"));
    QVERIFY(field->hasFocus());
    Click(terminal.form, kSend);
    // Each zero the key sent comes before the one Send ends with.
    QByteArray sentByKey = terminal.sentUpToZero();
    // For Ctrl+@ the first read stops at the key's own zero and returns nothing. The loop puts
    // that zero back and reads on to the one from Send, so the result is one zero byte, as the row
    // expects.
    for (qsizetype zero = 0; zero < sent.count('\0'); ++zero)
        sentByKey.append('\0').append(terminal.sentUpToZero());
    QCOMPARE(sentByKey, sent);
    // Typed keys are not echoed by the window: the console shows what the port delivers, and the
    // far end has sent nothing.
    QCOMPARE(terminal.console->text(), kFirstLine);
}

void MorvikTerminalTest::tabSendsNothingAndMovesOn()
{
    PtyTerminal terminal;
    QVERIFY(terminal.isReady());
    terminal.field->setFocus();
    terminal.setField("12", 2, 2);
    QTest::keyClick(terminal.field, Qt::Key_Tab);
    QVERIFY(!terminal.field->hasFocus());
    QCOMPARE(terminal.field->text(), QStringLiteral("12"));

    // Entered again by keyboard, the field has its whole text selected.
    terminal.setField(" ", 0, 0);
    // Shift+Tab goes to whichever widget now has the focus, so the test does not depend on what
    // follows the field in the tab order.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    QVERIFY(terminal.field->hasFocus());
    QCOMPARE(terminal.field->selectedText(), QStringLiteral(" "));
    // The selected space is replaced by the digit, which leaves "7" and not the usual "7 ".
    QTest::keyClick(terminal.field, Qt::Key_7);
    QCOMPARE(terminal.field->text(), QStringLiteral("7"));
    Click(terminal.form, kSend);
    QCOMPARE(terminal.sentUpToZero(), QByteArray("7"));
}

void MorvikTerminalTest::committedTextGoesThroughTheKeyHandler()
{
    PtyTerminal terminal;
    QVERIFY(terminal.isReady());
    terminal.field->setFocus();
    terminal.setField("12", 2, 2);
    // Text still being composed must send nothing; the expected bytes below hold the letter once,
    // from the commit.
    QInputMethodEvent composing(QStringLiteral("ж"), {});
    QCoreApplication::sendEvent(terminal.field, &composing);
    QInputMethodEvent committed;
    // The committed characters are handled one by one, as if typed. The letter is sent and leaves
    // the single space, then the 7 is sent and goes in before it, giving "7 " with the caret at 1.
    committed.setCommitString(QStringLiteral("ж7"));
    QCoreApplication::sendEvent(terminal.field, &committed);
    QCOMPARE(terminal.field->text(), QStringLiteral("7 "));
    QCOMPARE(terminal.field->cursorPosition(), 1);
    Click(terminal.form, kSend);
    QCOMPARE(terminal.sentUpToZero(), QByteArray("\xE6"
                                                 "7"));
}

void MorvikTerminalTest::pastedTextSendsNothingAndStaysUntilTheNextKey()
{
    PtyTerminal terminal;
    QVERIFY(terminal.isReady());
    terminal.field->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("a.b"));
    terminal.setField(" ", 1, 1);
    // Pasting does not pass through the key handler, so the text goes in after the space and
    // nothing is sent. The next key finds something other than the single space, resets the field,
    // and leaves "3 ".
    terminal.field->paste();
    QCOMPARE(terminal.field->text(), QStringLiteral(" a.b"));
    QTest::keyClick(terminal.field, Qt::Key_3);
    QCOMPARE(terminal.field->text(), QStringLiteral("3 "));
    Click(terminal.form, kSend);
    QCOMPARE(terminal.sentUpToZero(), QByteArray("3"));
}

void MorvikTerminalTest::sendSendsOneZeroByteAndShowsTheStart()
{
    PtyTerminal terminal;
    QVERIFY(terminal.isReady());
    ConsolePane *console = terminal.console;
    QVERIFY(terminal.receive(terminal.lines(300)));
    console->setSelection(100, 10);
    const QByteArray text = console->text();
    terminal.setField("12", 2, 2);

    Click(terminal.form, kSend);
    // An empty result means that no byte came before the zero: the 12 standing in the field is not
    // sent.
    QCOMPARE(terminal.sentUpToZero(), QByteArray());
    Click(terminal.form, kSend);
    QCOMPARE(terminal.sentUpToZero(), QByteArray());
    QCOMPARE(console->text(), text);
    // Send moves the view and the caret to the start and drops the selection, while the text
    // itself stays the same.
    QCOMPARE(console->firstVisibleOffset(), qsizetype(0));
    QCOMPARE(console->caretPosition(), qsizetype(0));
    QCOMPARE(console->selectionLength(), qsizetype(0));
    QCOMPARE(terminal.field->text(), QStringLiteral(" "));
}

void MorvikTerminalTest::keypadOneAppendsAndShowsTheStart()
{
    PtyTerminal terminal;
    QVERIFY(terminal.isReady());
    // The console is emptied first, so that what it holds afterwards comes from the keypad alone.
    Click(terminal.form, kClear);
    for (int press = 0; press < 3; ++press)
        Click(terminal.form, kKeypad[1]);
    QCOMPARE(terminal.console->text(), QByteArray("111"));

    QVERIFY(terminal.receive(terminal.lines(300)));
    QVERIFY(terminal.console->isEndVisible());
    Click(terminal.form, kKeypad[1]);
    QVERIFY(terminal.console->text().endsWith("\r\n1"));
    // Received data had brought the end into view. The keypad's 1 is added at that end, yet the
    // view goes to the start.
    QCOMPARE(terminal.console->firstVisibleOffset(), qsizetype(0));
    // The other keypad buttons tried here add nothing to the console.
    for (const auto other : {kKeypad[0], kKeypad[2], kKeypad[9]})
        Click(terminal.form, other);
    QVERIFY(terminal.console->text().endsWith("\r\n1"));
    Click(terminal.form, kSend);
    // Nothing came before the zero from Send, so the keypad clicks wrote to the console and not to
    // the port.
    QCOMPARE(terminal.sentUpToZero(), QByteArray());
}

void MorvikTerminalTest::typingWhileDisconnectedSendsNothing()
{
    PtyTerminal terminal;
    QVERIFY(terminal.isReady());
    Click(terminal.form, kDisconnect);
    QVERIFY(terminal.field->isReadOnly());
    terminal.field->setFocus();
    for (const Qt::Key key : {Qt::Key_5, Qt::Key_A, Qt::Key_Return}) {
        // The text is set again for each key, because each one resets it. Even the digit leaves a
        // bare space here: the field is read-only, so nothing is entered after the reset.
        terminal.setField("12", 2, 2);
        QTest::keyClick(terminal.field, key);
        QCOMPARE(terminal.field->text(), QStringLiteral(" "));
    }
    terminal.setField("12", 2, 2);
    Click(terminal.form, kSend);
    QCOMPARE(terminal.field->text(), QStringLiteral(" "));

    Click(terminal.form, kConnect);
    QVERIFY(ConnectSpent(terminal.form));
    Click(terminal.form, kSend);
    // After connecting again, no byte arrives before the zero, so the keys pressed while
    // disconnected were not kept for later.
    QCOMPARE(terminal.sentUpToZero(), QByteArray());
}

QTEST_MAIN(MorvikTerminalTest)
#include "MorvikTerminalTest.moc"
