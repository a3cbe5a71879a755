// When the connected window's receive tick runs: only when bytes wait, once a
// stream frame for a trickle, not for a hung-up line; and how much each tick
// takes, so that any stream arrives byte-exact.
#include "app/pacing/StreamFrame.h"
#include "app/window/Morvik.h"
#include "testing/PrivateHome.h"
#include "testing/PtyTerminal.h"
#include "testing/SteppedFrameClock.h"
#include "testing/WindowUnderTest.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <cstddef>

using namespace Controls;

class MorvikReceiveTicksTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { UsePrivateHome(); }
    void aPtyTicksWhenBytesArriveAndOnlyThen();
    void aFakePortTicksWhenInputIsQueuedAndOnlyThen();
    void aHungUpPortStopsWakingTheTickAndStaysConnected();
    void aTrickleIsTakenOnceAStreamFrame();
    void arrivalsCutAnywhereEndUpByteExact();
    void oneTickTakesAtMost65535BytesAndTheNextTheRest();
    void aStreamLongerThanOneTickArrivesWhole();
};

namespace {

// The window's own ticks, counted while it runs for a few hundred status polls.
int TicksWhilePolling(TForm_Morvik &form, SteppedFrameClock &clock)
{
    QSignalSpy ticks(form.Timer1, &ReadinessTimer::timeout);
    RunPolls(form, clock);
    return int(ticks.count());
}

} // namespace

void MorvikReceiveTicksTest::aPtyTicksWhenBytesArriveAndOnlyThen()
{
    const auto clock = std::make_shared<SteppedFrameClock>();
    PtyTerminal terminal(PtyTerminal::Listening, QString(),
                         [&clock](TForm_Morvik::Environment &environment) { environment.frameClock = clock; });
    QVERIFY(terminal.isReady());
    QCOMPARE(TicksWhilePolling(terminal.form, *clock), 0);

    QSignalSpy ticks(terminal.form.Timer1, &ReadinessTimer::timeout);
    QCOMPARE(terminal.far.offer("abc"), std::size_t(3));
    QTRY_COMPARE(terminal.console->text(), kFirstLine + "abc");
    QVERIFY(ticks.count() >= 1);
    QCOMPARE(TicksWhilePolling(terminal.form, *clock), 0);
    QVERIFY(terminal.form.Timer1->isActive());
}

void MorvikReceiveTicksTest::aFakePortTicksWhenInputIsQueuedAndOnlyThen()
{
    FakeDeviceProvider fake;
    ScopedDeviceProvider use(fake);
    FakeDevice &port = fake.device("COM1");
    const auto clock = std::make_shared<SteppedFrameClock>();
    const auto window = ConnectedWindow("COM1", clock);
    TForm_Morvik &form = *window;
    auto *console = Find(form, kConsole);
    QCOMPARE(TicksWhilePolling(form, *clock), 0);

    QSignalSpy ticks(form.Timer1, &ReadinessTimer::timeout);
    port.queueInput("one");
    port.queueInput("two");
    QTRY_COMPARE(console->text(), kFirstLine + "onetwo");
    QCOMPARE(ticks.count(), 1);
    QCOMPARE(TicksWhilePolling(form, *clock), 0);

    // Disarmed, queued input waits for the next Connect.
    Click(form, kDisconnect);
    port.queueInput("three");
    QCOMPARE(TicksWhilePolling(form, *clock), 0);
    Click(form, kConnect);
    QTRY_COMPARE(console->text(), kFirstLine + "onetwothree");
}

// A hung-up line is readable for ever with nothing to read: after the tick
// that finds it so, nothing wakes the window; it stays connected, and
// Disconnect and a new Connect work.
void MorvikReceiveTicksTest::aHungUpPortStopsWakingTheTickAndStaysConnected()
{
    FakeDeviceProvider fake;
    ScopedDeviceProvider use(fake);
    FakeDevice &port = fake.device("COM1");
    const auto clock = std::make_shared<SteppedFrameClock>();
    const auto window = ConnectedWindow("COM1", clock);
    TForm_Morvik &form = *window;
    auto *console = Find(form, kConsole);

    port.queueInput("last words");
    port.hangUp();
    QSignalSpy ticks(form.Timer1, &ReadinessTimer::timeout);
    // The tick after the one that took the words finds the line hung up.
    for (int poll = 0; poll < 300 && form.Timer1->isListening(); ++poll)
        RunPolls(form, *clock, 1);
    QVERIFY(!form.Timer1->isListening());
    QCOMPARE(console->text(), kFirstLine + "last words");
    const auto reads = [&port] { return std::count(port.calls().begin(), port.calls().end(), CommOp::ReadFile); };
    const auto readsAtHangUp = reads();
    QCOMPARE(TicksWhilePolling(form, *clock), 0);
    QCOMPARE(reads(), readsAtHangUp);
    QVERIFY(ticks.count() <= 2);
    QVERIFY(form.Timer1->isActive());
    QVERIFY(ConnectSpent(form));

    Click(form, kDisconnect);
    QVERIFY(!form.Timer1->isActive());
    QVERIFY(!ConnectSpent(form));
    Click(form, kConnect);
    QVERIFY(form.Timer1->isActive());
    QVERIFY(form.Timer1->isListening());
}

// Bytes arriving every few milliseconds wake the window once a stream frame,
// not once for each piece, and all of them arrive.
void MorvikReceiveTicksTest::aTrickleIsTakenOnceAStreamFrame()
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
        const QByteArray piece = QByteArray::number(sent.size()) + "\r\n";
        sent += piece;
        port.queueInput(piece.toStdString());
        QCoreApplication::processEvents();
        clock->step(2);
    }
    clock->step(kStreamFrameMs);
    QTRY_COMPARE(console->text(), kFirstLine + sent);
    QVERIFY(sent.size() > 0);
    QVERIFY(ticks.count() >= 2);
    QVERIFY(ticks.count() <= 2 + clock->nowMs() / kStreamFrameMs);
}

// Arrivals of any length, cut through line breaks and zero bytes, taken by
// the window's own ticks and painted frame by frame: the console holds every
// byte sent but the zero bytes, in order, and shows the end.
void MorvikReceiveTicksTest::arrivalsCutAnywhereEndUpByteExact()
{
    FakePortWindow window;
    FakeDevice &port = window.port;
    TForm_Morvik &form = window.form;
    form.show();
    auto *console = Find(form, kConsole);
    Click(form, kConnect);

    QRandomGenerator random(12);
    const char alphabet[] = "ab \r\n\r\0\t\xC0\xFF";
    QByteArray sent;
    for (int arrival = 0; arrival < 400; ++arrival) {
        QByteArray bytes(random.bounded(arrival % 50 == 0 ? 70000 : 120), Qt::Uninitialized);
        for (char &byte : bytes)
            byte = alphabet[random.bounded(int(sizeof alphabet - 1))];
        port.queueInput(bytes.toStdString());
        sent += bytes;
        if (random.bounded(4) == 0)
            QTest::qWait(random.bounded(20));
    }
    sent.removeIf([](char byte) { return byte == '\0'; });
    QTRY_COMPARE(console->text().size(), kFirstLine.size() + sent.size());
    QCOMPARE(console->text(), kFirstLine + sent);
    QVERIFY(console->isEndVisible());
}

// A pty hands over at most 4 KB per read, so the fake device shows the limit.
void MorvikReceiveTicksTest::oneTickTakesAtMost65535BytesAndTheNextTheRest()
{
    FakePortWindow setup;
    FakeDevice &port = setup.port;
    TForm_Morvik &form = setup.form;
    Click(form, kConnect);
    form.Timer1->stop();
    auto *console = Find(form, kConsole);
    QByteArray data(65535 + 100, Qt::Uninitialized);
    for (qsizetype i = 0; i < data.size(); ++i)
        data[i] = char('A' + i % 26);
    port.queueInput(data.toStdString());
    port.queueInput("tail");

    form.Timer1Timer();
    QCOMPARE(console->text(), kFirstLine + data.left(65535));
    form.Timer1Timer();
    QCOMPARE(console->text(), kFirstLine + data + "tail");
    form.Timer1Timer();
    QCOMPARE(console->text(), kFirstLine + data + "tail");
}

void MorvikReceiveTicksTest::aStreamLongerThanOneTickArrivesWhole()
{
    PtyTerminal terminal;
    QVERIFY(terminal.isReady());
    QByteArray data(200000, Qt::Uninitialized);
    for (qsizetype i = 0; i < data.size(); ++i)
        data[i] = char(1 + i % 255);

    QElapsedTimer clock;
    clock.start();
    qsizetype offered = 0;
    while (terminal.console->text().size() < kFirstLine.size() + data.size() && clock.elapsed() < 10000) {
        offered += qsizetype(terminal.far.offer({data.constData() + offered, std::size_t(data.size() - offered)}));
        terminal.form.Timer1Timer();
    }
    QCOMPARE(terminal.console->text(), kFirstLine + data);
}

QTEST_MAIN(MorvikReceiveTicksTest)
#include "MorvikReceiveTicksTest.moc"
