// Keys typed while the device holds back sending (XOFF under XON/XOFF, CTS
// down under RTS/CTS) are held and go out in order once it lets them go; held
// bytes that never go out are reported.
#include "app/window/Morvik.h"
#include "app/window/SessionNotices.h"
#include "testing/PrivateHome.h"
#include "testing/PtyTerminal.h"
#include "testing/SettingsFile.h"
#include "testing/WindowUnderTest.h"

#include <QtTest>

using namespace Controls;

namespace {

// What the device receives while the status poll runs, up to count bytes or
// until a generous guard has passed.
std::string ReceiveWhilePolling(PtyTerminal &terminal, std::size_t count)
{
    std::string got;
    QElapsedTimer guard;
    guard.start();
    // Each pass polls and then asks only for the bytes still missing. After ten seconds it returns
    // what it has, so the caller's comparison shows how far it got.
    while (got.size() < count && guard.elapsed() < 10000) {
        terminal.form.Timer2Timer();
        got += terminal.far.receive(count - got.size());
    }
    return got;
}

} // namespace

// Timer2Timer is called by hand here, as the status poll that sends held keys. XON/XOFF runs over
// a pseudo-terminal, where the far end can send the two characters; RTS/CTS needs the fake device.
class MorvikHeldKeysTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { UsePrivateHome(); }
    void keysTypedAfterXoffGoOutAfterXon();
    void keysStillHeldAtDisconnectAreReported();
    void keysTypedWhileCtsIsDownGoOutWhenItRises();
};

void MorvikHeldKeysTest::keysTypedAfterXoffGoOutAfterXon()
{
    SettingsFile settings("[port]\nflowControl=xonxoff\n");
    MessageBoxRecorder boxes;
    PtyTerminal terminal(PtyTerminal::ByTest, settings.path);
    QVERIFY(terminal.isReady());
    // 0x13 is XOFF and 0x11, further down, is XON. The keys come only after the XOFF is confirmed,
    // or they could go straight out.
    QVERIFY(terminal.sendFlowChar('\x13'));
    terminal.field->setFocus();
    QTest::keyClick(terminal.field, Qt::Key_H);
    QTest::keyClick(terminal.field, Qt::Key_I);
    terminal.form.Timer2Timer();

    QVERIFY(terminal.sendFlowChar('\x11'));
    // "hi" and not "ih": held keys keep the order they were typed in.
    QCOMPARE(ReceiveWhilePolling(terminal, 2), std::string("hi"));
    // With nothing held any more, the next key goes out as usual, and this test does not poll for
    // it.
    QTest::keyClick(terminal.field, Qt::Key_J);
    QCOMPARE(terminal.far.receive(1), std::string("j"));
    QCOMPARE(BoxTexts(boxes), QStringList());
}

void MorvikHeldKeysTest::keysStillHeldAtDisconnectAreReported()
{
    SettingsFile settings("[port]\nflowControl=xonxoff\n");
    MessageBoxRecorder boxes;
    PtyTerminal terminal(PtyTerminal::ByTest, settings.path);
    QVERIFY(terminal.isReady());
    QVERIFY(terminal.sendFlowChar('\x13'));
    terminal.field->setFocus();
    QTest::keyClicks(terminal.field, "abc");
    Click(terminal.form, kDisconnect);
    // The notice may come after the click has returned, so it is waited for. It counts 3 bytes,
    // one for each of a, b and c.
    QTRY_COMPARE(BoxTexts(boxes), OneBox(UnsentText(3)));
    // Comparing with UnsentText alone would accept any wording, so the sentence is spelled out
    // once.
    QCOMPARE(BoxTexts(boxes).constFirst(),
             QStringLiteral("Не отправлено набранных байт: 3. Устройство так и не разрешило передачу (XOFF или нет "
                            "сигнала CTS)."));
}

void MorvikHeldKeysTest::keysTypedWhileCtsIsDownGoOutWhenItRises()
{
    SettingsFile settings("[port]\nflowControl=rtscts\n");
    // A pseudo-terminal has no modem lines, so CTS can only be raised on a fake port.
    FakeDeviceProvider fake;
    ScopedDeviceProvider use{fake};
    FakeDevice &port = fake.device("COM3");
    MessageBoxRecorder boxes;
    TForm_Morvik::Environment environment = RegisteringPorts({"COM3"});
    environment.configFile = settings.path;
    TForm_Morvik form(std::move(environment));
    form.show();
    Click(form, kConnect);
    QVERIFY(Connected(form));
    auto *field = Find(form, kEntry);
    field->setFocus();
    QTest::keyClicks(field, "ab");
    form.Timer2Timer();
    // Polling while CTS is down must not let the keys go.
    QCOMPARE(port.output(), std::string());

    port.setModemStatus(MS_CTS_ON);
    // Raising CTS is noticed at the next poll, which sends both bytes together.
    form.Timer2Timer();
    QCOMPARE(port.output(), std::string("ab"));
    QTest::keyClick(field, Qt::Key_C);
    // "c" goes out with no poll in between, and behind the two that were held.
    QCOMPARE(port.output(), std::string("abc"));
    // A notice waiting in the event queue would appear now, so the check that there was none does
    // not come too early.
    QCoreApplication::processEvents();
    QCOMPARE(BoxTexts(boxes), QStringList());
}

QTEST_MAIN(MorvikHeldKeysTest)
#include "MorvikHeldKeysTest.moc"
