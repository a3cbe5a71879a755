/*
 * Drives a TForm_Morvik window through Connect, failures, line changes and Disconnect, and checks
 * what reaches the port and what the window shows. Most tests pair the form with a FakeDevice,
 * which records calls and settings and can be told to fail at a chosen CommOp. The last three run
 * on a pseudo-terminal, so the settings and refusals come from the system. A MessageBoxRecorder is
 * set up before the click that should raise a box, and status polls are run by calling Timer2Timer
 * directly.
 */
#include "app/window/Morvik.h"
#include "errors/RusErrorStr.h"
#include "platform/CodePage1251.h"
#include "testing/FakeDeviceProvider.h"
#include "testing/MessageBoxRecorder.h"
#include "testing/PrivateHome.h"
#include "testing/PtyPair.h"
#include "testing/RegisteredPorts.h"
#include "testing/ScopedPosixDevices.h"
#include "testing/WindowUnderTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace Controls;

namespace {

QString TypePanel(TForm_Morvik &form)
{
    return Find(form, kKindPanel)->text();
}

} // namespace

// Qt Test runs initTestCase first and then the slots in declaration order. Each test builds its
// own window and port, so none depends on what an earlier one left behind.
class MorvikPortTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { UsePrivateHome(); }
    void connectAppliesTheChosenSettings();
    void aFailedStepIsReportedThenUndone_data();
    void aFailedStepIsReportedThenUndone();
    void theNameComesFromTheSelectedEntryOnly();
    void disconnectClosesAndStopsThePoll();
    void lineBoxesDriveTheirOwnLine();
    void aRefusedLineChangeIsReportedOnce();
    void theLinesAndTheKindFollowThePort();
    void onAPtyTheLineRequestsFail();
    void aSecondOpenOfAPortInUseIsRefused();
    void connectConfiguresAPty();
};

void MorvikPortTest::connectAppliesTheChosenSettings()
{
    FakePortWindow setup;
    FakeDevice &port = setup.port;
    TForm_Morvik &form = setup.form;
    // The combo boxes are set by position, so reordering their entries breaks this test. The
    // positions here give 128000 baud, 7 data bits, space parity and two stop bits, as checked
    // below.
    Find(form, kSpeed)->setCurrentIndex(13);
    Find(form, kDataBits)->setCurrentIndex(2);
    Find(form, kParity)->setCurrentIndex(4);
    Find(form, kStopBits)->setCurrentIndex(2);

    Click(form, kConnect);
    QVERIFY(Connected(form));
    QVERIFY(port.isOpen());
    QCOMPARE(port.state().BaudRate, DWORD(128000));
    QCOMPARE(port.state().ByteSize, BYTE(7));
    QCOMPARE(port.state().Parity, SPACEPARITY);
    QCOMPARE(port.state().StopBits, TWOSTOPBITS);
    // By the Win32 rules, MAXDWORD here together with zero total read time-outs makes a read
    // return at once with whatever has arrived. Only the interval is checked.
    QCOMPARE(port.timeouts().ReadIntervalTimeout, MAXDWORD);
    QVERIFY(!Find(form, kEntry)->isReadOnly());
    // Connect leaves the lines as the device has them.
    QVERIFY(port.escapes().empty());
}

// Both columns are plain int, a type Qt Test can store without registration; the test casts them
// back to CommOp and DWORD. Each row has a code of its own, so the text in the box also tells
// which failure was reported.
void MorvikPortTest::aFailedStepIsReportedThenUndone_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<int>("code");
    QTest::newRow("open") << int(CommOp::CreateFileA) << 5;
    QTest::newRow("read of the control block") << int(CommOp::GetCommState) << 31;
    QTest::newRow("write of the control block") << int(CommOp::SetCommState) << 87;
    QTest::newRow("write of the time-outs") << int(CommOp::SetCommTimeouts) << 1117;
}

void MorvikPortTest::aFailedStepIsReportedThenUndone()
{
    QFETCH(int, op);
    QFETCH(int, code);
    FakePortWindow setup;
    FakeDevice &port = setup.port;
    TForm_Morvik &form = setup.form;
    // The failure stays in force until clearFailure, so it has to be lifted before the second
    // Connect below.
    port.failAt(CommOp(op), DWORD(code));

    MessageBoxRecorder boxes;
    bool openWhileShown = false;
    bool connectOfferedWhileShown = true;
    // Runs while the box is up, the one moment that shows the order of events: once Click has
    // returned, the port is closed in either order.
    boxes.whileShown = [&] {
        openWhileShown = port.isOpen();
        connectOfferedWhileShown = !ConnectSpent(form);
    };
    Click(form, kConnect);

    QCOMPARE(BoxTexts(boxes), OneBox(ErrorText(code)));
    // The box takes its caption in code page 1251, so the UTF-8 literal is converted before
    // comparing.
    QCOMPARE(boxes.calls[0].caption, Utf8ToCp1251("Ошибка!"));
    // Reporting comes before undoing: in the three later steps the port is still open behind the
    // box. When the open itself fails there is nothing to close, so false is expected.
    QCOMPARE(openWhileShown, CommOp(op) != CommOp::CreateFileA);
    QVERIFY(connectOfferedWhileShown);
    QVERIFY(!port.isOpen());
    QVERIFY(!form.Timer1->isActive());
    QVERIFY(!ConnectSpent(form));
    QVERIFY(!Find(form, kDisconnect)->isEnabled());

    // The next attempt repeats the same steps.
    port.clearFailure(CommOp(op));
    Click(form, kConnect);
    QVERIFY(Connected(form));
}

void MorvikPortTest::theNameComesFromTheSelectedEntryOnly()
{
    FakePortWindow setup;
    // COM7 exists in the fake provider, so its staying closed shows that the typed name was not
    // used.
    FakeDevice &typed = setup.fake.device("COM7");
    TForm_Morvik &form = setup.form;
    auto *ports = Find(form, kPort);
    // Selecting the old text first makes the keystrokes replace it instead of adding to it.
    ports->lineEdit()->selectAll();
    QTest::keyClicks(ports->lineEdit(), "COM7");

    MessageBoxRecorder boxes;
    Click(form, kConnect);
    QVERIFY(!typed.isOpen());
    QCOMPARE(BoxTexts(boxes), OneBox(ErrorText(3)));
    QVERIFY(!form.Timer1->isActive());
}

void MorvikPortTest::disconnectClosesAndStopsThePoll()
{
    FakePortWindow setup;
    FakeDevice &port = setup.port;
    TForm_Morvik &form = setup.form;
    Click(form, kConnect);
    QVERIFY(Connected(form));
    // A title that differs from the default makes its reset by Disconnect visible.
    form.setWindowTitle(QStringLiteral("changed"));

    Click(form, kDisconnect);
    QVERIFY(!port.isOpen());
    QVERIFY(!form.Timer1->isActive());
    QCOMPARE(form.windowTitle(), QStringLiteral("Morvik v1.0"));
    QVERIFY(Find(form, kEntry)->isReadOnly());
    // Closing is the last thing done to the device; a call after it would use a closed handle.
    QCOMPARE(port.calls().back(), CommOp::CloseHandle);
}

void MorvikPortTest::lineBoxesDriveTheirOwnLine()
{
    FakePortWindow setup;
    FakeDevice &port = setup.port;
    TForm_Morvik &form = setup.form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    Click(form, kConnect);
    auto *dtr = Find(form, kDtr);
    auto *rts = Find(form, kRts);

    // Both boxes start checked, so the first click on each clears its line. Interleaving the
    // clicks shows that neither box sends the other's request.
    dtr->click();
    rts->click();
    rts->click();
    dtr->click();
    QCOMPARE(port.escapes(), (std::vector<DWORD>{CLRDTR, CLRRTS, SETRTS, SETDTR}));
    // A third click leaves DTR low while RTS, raised again by its second click, stays high.
    dtr->click();
    QVERIFY(!port.dtr());
    QVERIFY(port.rts());
}

void MorvikPortTest::aRefusedLineChangeIsReportedOnce()
{
    FakePortWindow setup;
    FakeDevice &port = setup.port;
    TForm_Morvik &form = setup.form;
    Click(form, kConnect);
    // Set after Connect, so that the click on the box is what meets the failure.
    port.failAt(CommOp::EscapeCommFunction, 22);

    MessageBoxRecorder boxes;
    auto *rts = Find(form, kRts);
    rts->click();
    QCOMPARE(BoxTexts(boxes), OneBox(ErrorText(22)));
    // The box keeps the state the user clicked, although the device refused the change.
    QVERIFY(!rts->isChecked());
}

void MorvikPortTest::theLinesAndTheKindFollowThePort()
{
    FakePortWindow setup;
    FakeDevice &port = setup.port;
    TForm_Morvik &form = setup.form;
    port.setProvSubType(PST_RS232);
    // The device already has a type, but the panel names none until the port is open.
    QTRY_COMPARE(TypePanel(form), QStringLiteral("Тип: Не указан"));

    Click(form, kConnect);
    // This status and the next are complements: CTS and RLSD, then DSR and RING. Between them each
    // of the four boxes is seen both checked and unchecked.
    port.setModemStatus(MS_CTS_ON | MS_RLSD_ON);
    form.Timer2Timer();
    QCOMPARE(TypePanel(form), QStringLiteral("Тип: RS-232 serial port"));
    QVERIFY(Find(form, kCts)->isChecked());
    QVERIFY(!Find(form, kDsr)->isChecked());
    QVERIFY(!Find(form, kRing)->isChecked());
    QVERIFY(Find(form, kRlsd)->isChecked());

    port.setModemStatus(MS_DSR_ON | MS_RING_ON);
    form.Timer2Timer();
    QVERIFY(!Find(form, kCts)->isChecked());
    QVERIFY(Find(form, kDsr)->isChecked());
    QVERIFY(Find(form, kRing)->isChecked());
    QVERIFY(!Find(form, kRlsd)->isChecked());

    Click(form, kDisconnect);
    // The device still reports DSR and RING, so the cleared boxes come from the port being closed.
    form.Timer2Timer();
    QCOMPARE(TypePanel(form), QStringLiteral("Тип: Не указан"));
    for (const auto box : {kCts, kDsr, kRing, kRlsd})
        QVERIFY(!Find(form, box)->isChecked());
}

void MorvikPortTest::onAPtyTheLineRequestsFail()
{
    ScopedPosixDevices devices;
    PtyPair pty;
    TForm_Morvik form(RegisteringPorts({pty.slavePath()}));
    Click(form, kConnect);
    QVERIFY(Connected(form));

    MessageBoxRecorder boxes;
    auto *dtr = Find(form, kDtr);
    dtr->click();
    // A pty has no modem control lines, so the request is refused by the system and not by a
    // prepared failure.
    QCOMPARE(BoxTexts(boxes), OneBox(ErrorText(1)));
    QVERIFY(!dtr->isChecked());
    form.Timer2Timer();
    // The poll ran while connected, yet the panel names no type for a pty.
    QCOMPARE(TypePanel(form), QStringLiteral("Тип: Не указан"));
    Click(form, kDisconnect);
}

void MorvikPortTest::aSecondOpenOfAPortInUseIsRefused()
{
    ScopedPosixDevices devices;
    PtyPair pty;
    TForm_Morvik first(RegisteringPorts({pty.slavePath()}));
    TForm_Morvik second(RegisteringPorts({pty.slavePath()}));
    Click(first, kConnect);
    QVERIFY(Connected(first));

    MessageBoxRecorder boxes;
    // The first window is still connected here, so the refusal comes from the port being in use.
    // It has to stay in scope until the checks are done.
    Click(second, kConnect);
    QCOMPARE(BoxTexts(boxes), OneBox(Utf8ToCp1251("Нет доступа!")));
    QVERIFY(!Connected(second));
}

void MorvikPortTest::connectConfiguresAPty()
{
    ScopedPosixDevices devices;
    PtyPair pty;
    TForm_Morvik form(RegisteringPorts({pty.slavePath()}));
    // Position 14 is 256000 baud, the entry after the 128000 used above, and parity position 3 is
    // mark.
    Find(form, kSpeed)->setCurrentIndex(14);
    Find(form, kParity)->setCurrentIndex(3);
    Find(form, kStopBits)->setCurrentIndex(2);
    Click(form, kConnect);
    QVERIFY(Connected(form));

    // A pty keeps 8 data bits and no parity bit, but takes the speed, the stop
    // bits and the kind of parity.
    const termios2 settings = pty.slaveSettings();
    // 256000 has no B constant in Linux termios, so the speed is read as a number from termios2.
    QCOMPARE(settings.c_ospeed, 256000u);
    QVERIFY(settings.c_cflag & CSTOPB);
    // CMSPAR with PARODD means mark parity; CMSPAR without PARODD would be space.
    QVERIFY(settings.c_cflag & CMSPAR);
    QVERIFY(settings.c_cflag & PARODD);
    // With ICANON set, input would wait for a line end; with ECHO set, received bytes would be
    // sent back.
    QVERIFY(!(settings.c_lflag & (ICANON | ECHO)));
    // Any of these would change or drop line ends on input: ICRNL, for one, turns "\r\n" into
    // "\n\n".
    QVERIFY(!(settings.c_iflag & (ICRNL | INLCR | IGNCR)));
    // OPOST would let the terminal layer rewrite output, such as "\n" into "\r\n".
    QVERIFY(!(settings.c_oflag & OPOST));
    Click(form, kDisconnect);
}

QTEST_MAIN(MorvikPortTest)
#include "MorvikPortTest.moc"
