// What the port settings do to Connect and to the port list, on the fake
// device and on pseudo-terminals, with the options read from a settings file.
#include "app/window/Morvik.h"
#include "errors/RusErrorStr.h"
#include "platform/CodePage1251.h"
#include "testing/AnswerWhatOpens.h"
#include "testing/MessageBoxRecorder.h"
#include "testing/PrivateHome.h"
#include "testing/PtyPair.h"
#include "testing/ScopedPosixDevices.h"
#include "testing/SettingsFile.h"
#include "testing/WindowUnderTest.h"

#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

using namespace Controls;

// Drives the main window by clicks and judges each setting by what reaches the device. A test puts
// a device provider in place, builds a form whose environment names a settings file, clicks
// Connect, and then reads back the pty's termios flags, or the fake device's state and list of
// calls. The provider and the settings file come before the form, since its port list is checked
// straight after construction. Failures are read from recorded message boxes. The last test
// changes the options in the settings window instead.
class MorvikPortOptionsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this once before the first test, so no form is built before the home is
    // switched.
    void initTestCase() { UsePrivateHome(); }
    void eachFlowControlIsReadBackFromThePty_data();
    void eachFlowControlIsReadBackFromThePty();
    void aFlowControlTheDeviceRefusesFailsTheConnect();
    void linesAtConnectFollowTheBoxes();
    void extraPortsFollowTheSystemsPorts();
    void anExtraPortThatIsAPtyConnects();
    void aMissingExtraPortGivesTheUsualError();
    void theWindowsChoicesTakeEffectAtTheNextConnect();
};

namespace {

// The environment is taken by value, so the caller's ports pass through and only the file path is
// replaced. Callers declare config ahead of the form, so it also outlives the form.
TForm_Morvik::Environment WithConfig(TForm_Morvik::Environment environment, const SettingsFile &config)
{
    environment.configFile = config.path;
    return environment;
}

// Sets the slave's flow control as another program would before ours.
void SetSlaveFlags(const PtyPair &pty, tcflag_t cflags, tcflag_t iflags)
{
    // O_NOCTTY keeps the pty from becoming the test's controlling terminal.
    const int fd = open(pty.slavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    termios2 t{};
    const bool done = fd >= 0 && ioctl(fd, TCGETS2, &t) == 0;
    // The flow control bits are cleared before the wanted ones are set, so passing 0 turns them
    // off and the other flags stay as read. If the read failed, t is only zeros, and done keeps it
    // from being written.
    t.c_cflag = (t.c_cflag & ~CRTSCTS) | cflags;
    t.c_iflag = (t.c_iflag & ~(IXON | IXOFF)) | iflags;
    const bool set = done && ioctl(fd, TCSETS2, &t) == 0;
    if (fd >= 0)
        close(fd);
    // Ends the whole program, because a QVERIFY here would only return from this helper and let
    // the test go on with the wrong starting flags.
    if (!set)
        qFatal("cannot set the pty's flags");
}

// The menu action is handed over as a callable, not triggered beforehand, so that AnswerWhatOpens
// can run it and pass the window it opens to answer. Each answer here ends with Escape or Return
// to close that window.
bool AnswerPortSettings(TForm_Morvik &form, const std::function<void(QWidget *)> &answer)
{
    return AnswerWhatOpens(
        Opens::ModalBox, [&] { Find(form, kPortSettings)->trigger(); }, answer);
}

QStringList PortEntries(const TForm_Morvik &form)
{
    QStringList entries;
    const QComboBox *ports = Find(form, kPort);
    for (int i = 0; i < ports->count(); ++i)
        entries << ports->itemText(i);
    return entries;
}

} // namespace

void MorvikPortOptionsTest::eachFlowControlIsReadBackFromThePty_data()
{
    // An empty word stands for a file without the setting, which is a different case from the
    // explicit word "port".
    QTest::addColumn<QByteArray>("word");
    // Flags the port has before Connect: CRTSCTS, and IXON with IXOFF.
    QTest::addColumn<bool>("hardwareBefore");
    QTest::addColumn<bool>("softwareBefore");
    QTest::addColumn<bool>("hardware");
    QTest::addColumn<bool>("software");
    QTest::newRow("no setting keeps RTS/CTS") << QByteArray() << true << false << true << false;
    QTest::newRow("as the port keeps RTS/CTS") << QByteArray("port") << true << false << true << false;
    QTest::newRow("as the port keeps none") << QByteArray("port") << false << false << false << false;
    QTest::newRow("as the port keeps XON/XOFF") << QByteArray("port") << false << true << false << true;
    QTest::newRow("as the port keeps all three") << QByteArray("port") << true << true << true << true;
    // From here the flags before Connect differ from the expected ones, so a Connect that left the
    // port alone would fail. For "rtscts" the port starts with XON/XOFF only and must end with
    // RTS/CTS only.
    QTest::newRow("none") << QByteArray("none") << true << true << false << false;
    QTest::newRow("rtscts") << QByteArray("rtscts") << false << true << true << false;
    QTest::newRow("xonxoff") << QByteArray("xonxoff") << true << false << false << true;
}

void MorvikPortOptionsTest::eachFlowControlIsReadBackFromThePty()
{
    QFETCH(QByteArray, word);
    QFETCH(bool, hardwareBefore);
    QFETCH(bool, softwareBefore);
    QFETCH(bool, hardware);
    QFETCH(bool, software);
    const SettingsFile config(word.isEmpty() ? QByteArray() : "[port]\nflowControl=" + word + "\n");
    ScopedPosixDevices devices;
    PtyPair pty;
    SetSlaveFlags(pty, hardwareBefore ? CRTSCTS : 0, softwareBefore ? IXON | IXOFF : 0);
    TForm_Morvik form(WithConfig(RegisteringPorts({pty.slavePath()}), config));

    MessageBoxRecorder boxes;
    Click(form, kConnect);
    QCOMPARE(BoxTexts(boxes), QStringList());
    QVERIFY(Connected(form));
    // Read while still connected, so the result does not depend on what Disconnect does to the
    // flags.
    const termios2 settings = pty.slaveSettings();
    QCOMPARE(bool(settings.c_cflag & CRTSCTS), hardware);
    QCOMPARE(bool(settings.c_iflag & IXON), software);
    QCOMPARE(bool(settings.c_iflag & IXOFF), software);
    Click(form, kDisconnect);
}

void MorvikPortOptionsTest::aFlowControlTheDeviceRefusesFailsTheConnect()
{
    const SettingsFile config("[port]\nflowControl=xonxoff\n");
    FakeDeviceProvider fake;
    ScopedDeviceProvider use{fake};
    FakeDevice &port = fake.device("COM3");
    // XON and XOFF alike: the device cannot take software flow control.
    DCB state = port.state();
    state.XoffChar = state.XonChar;
    port.setState(state);
    TForm_Morvik form(WithConfig(RegisteringPorts({"COM3"}), config));

    MessageBoxRecorder boxes;
    Click(form, kConnect);
    QCOMPARE(BoxTexts(boxes), OneBox(ErrorText(ERROR_INVALID_PARAMETER)));
    QCOMPARE(boxes.calls[0].caption, Utf8ToCp1251("Ошибка!"));
    // A refused setting must not leave the port held open after the failed Connect.
    QVERIFY(!port.isOpen());
    QVERIFY(!ConnectSpent(form));
}

void MorvikPortOptionsTest::linesAtConnectFollowTheBoxes()
{
    const SettingsFile config("[port]\nlinesAtConnect=boxes\n");
    FakeDeviceProvider fake;
    ScopedDeviceProvider use{fake};
    FakeDevice &port = fake.device("COM3");
    TForm_Morvik form(WithConfig(RegisteringPorts({"COM3"}), config));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    Click(form, kConnect);
    QCOMPARE(port.escapes(), (std::vector<DWORD>{SETDTR, SETRTS}));
    // The boxes can be changed only while connected; the next Connect sets the lines from them.
    Find(form, kDtr)->click();
    Click(form, kDisconnect);
    Click(form, kConnect);
    QVERIFY(Connected(form));
    // The list runs on from the first Connect. The first CLRDTR comes from the click on the box
    // while connected, the second from the new Connect, which then sets RTS because that box was
    // left checked.
    QCOMPARE(port.escapes(), (std::vector<DWORD>{SETDTR, SETRTS, CLRDTR, CLRDTR, SETRTS}));
    QVERIFY(!port.dtr());
    QVERIFY(port.rts());
    const std::vector<CommOp> &calls = port.calls();
    // The search runs backwards to find the last SetCommState, so set - 1 and set - 2 are the two
    // calls made right after it. The order matters because applying a DCB can itself change DTR
    // and RTS, undoing lines set earlier.
    const auto set = std::find(calls.rbegin(), calls.rend(), CommOp::SetCommState);
    QVERIFY(set != calls.rend());
    QCOMPARE(*(set - 1), CommOp::EscapeCommFunction);
    QCOMPARE(*(set - 2), CommOp::EscapeCommFunction);

    // A device that refuses the line fails the Connect, and the box says what failed.
    Click(form, kDisconnect);
    // Armed after Disconnect, so the failure meets the next Connect.
    port.failAt(CommOp::EscapeCommFunction, 1);
    MessageBoxRecorder boxes;
    Click(form, kConnect);
    QCOMPARE(BoxTexts(boxes), OneBox(Utf8ToCp1251("Линии DTR и RTS: Неверная функция!")));
    QVERIFY(!port.isOpen());
    QVERIFY(!ConnectSpent(form));
}

void MorvikPortOptionsTest::extraPortsFollowTheSystemsPorts()
{
    // Not one of them is there: listing opens nothing.
    const SettingsFile config("[port]\nextraPorts=/dev/morvik-none-1, /dev/serial/by-id/morvik-none-2, COM3\n");
    FakeDeviceProvider fake;
    ScopedDeviceProvider use{fake};
    TForm_Morvik form(WithConfig(RegisteringPorts({"COM3", "COM4"}), config));
    // The system's ports come first, then the extra ones in the file's order. The spaces after the
    // commas are dropped, and COM3, named in both places, is listed once: two ports and three
    // extras give four entries.
    const QStringList expected = {"COM3", "COM4", "/dev/morvik-none-1", "/dev/serial/by-id/morvik-none-2"};
    QCOMPARE(PortEntries(form), expected);
    QCOMPARE(Find(form, kPort)->currentIndex(), 0);
    // Refreshing must give the same list again, without adding the extra ports a second time.
    Click(form, kRefresh);
    QCOMPARE(PortEntries(form), expected);
    QCOMPARE(Find(form, kPort)->itemData(3).toByteArray(), QByteArray("/dev/serial/by-id/morvik-none-2"));
    QVERIFY(fake.device("COM3").calls().empty());
}

void MorvikPortOptionsTest::anExtraPortThatIsAPtyConnects()
{
    ScopedPosixDevices devices;
    PtyPair pty;
    const SettingsFile config("[port]\nextraPorts=" + QByteArray::fromStdString(pty.slavePath()) + "\n");
    // With no system ports, the pty can only come from the settings file, and Connect uses it
    // without a choice being made in the list.
    TForm_Morvik form(WithConfig(RegisteringPorts({}), config));
    QCOMPARE(PortEntries(form), QStringList{QString::fromStdString(pty.slavePath())});

    Click(form, kConnect);
    QVERIFY(Connected(form));
    pty.send("ok\r\n");
    // The bytes arrive through the event loop, hence the retry. Only the end is compared, as the
    // console may already hold other text.
    QTRY_VERIFY(Find(form, kConsole)->text().endsWith("ok\r\n"));
    Click(form, kDisconnect);
}

void MorvikPortOptionsTest::aMissingExtraPortGivesTheUsualError()
{
    ScopedPosixDevices devices;
    const QTemporaryDir dir;
    // A path inside a new, empty directory cannot exist, whatever devices the machine has.
    const QByteArray missing = dir.filePath(QStringLiteral("ttyUSB9")).toUtf8();
    const SettingsFile config("[port]\nextraPorts=" + missing + "\n");
    TForm_Morvik form(WithConfig(RegisteringPorts({}), config));
    // The missing port is still listed; its absence shows only at Connect.
    QCOMPARE(PortEntries(form), QStringList{QString::fromUtf8(missing)});

    MessageBoxRecorder boxes;
    Click(form, kConnect);
    QCOMPARE(BoxTexts(boxes), OneBox(ErrorText(ERROR_FILE_NOT_FOUND)));
    QVERIFY(!ConnectSpent(form));
}

void MorvikPortOptionsTest::theWindowsChoicesTakeEffectAtTheNextConnect()
{
    FakePortWindow setup;
    FakeDevice &port = setup.port;
    TForm_Morvik &form = setup.form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const auto chooseRtsCts = [](QWidget *window) {
        QTest::mouseClick(window->findChild<QRadioButton *>(QStringLiteral("FlowRtsCts")), Qt::LeftButton);
    };
    Click(form, kConnect);
    // RTS/CTS is chosen but the window is left with Escape, so the choice must be dropped. The
    // reconnect below is what proves it, since even an accepted choice would not reach the port
    // that is already open.
    QVERIFY(AnswerPortSettings(form, [&](QWidget *window) {
        chooseRtsCts(window);
        QTest::keyClick(window, Qt::Key_Escape);
    }));
    Click(form, kDisconnect);
    Click(form, kConnect);
    QCOMPARE(port.state().fOutxCtsFlow, 0u);

    QVERIFY(AnswerPortSettings(form, [&](QWidget *window) {
        // Chosen again because Escape discarded the first choice; Return accepts it together with
        // the new path.
        chooseRtsCts(window);
        QLineEdit *path = window->findChild<QLineEdit *>(QStringLiteral("PathEdit"));
        QTest::keyClicks(path, "/dev/pts/77");
        QTest::keyClick(path, Qt::Key_Return);
    }));
    // The port list shows the new port at once; the open port keeps its settings.
    QCOMPARE(PortEntries(form), (QStringList{"COM3", "/dev/pts/77"}));
    QCOMPARE(Find(form, kPort)->currentText(), QStringLiteral("COM3"));
    QCOMPARE(port.state().fOutxCtsFlow, 0u);
    Click(form, kDisconnect);
    Click(form, kConnect);
    QVERIFY(Connected(form));
    QCOMPARE(port.state().fOutxCtsFlow, 1u);
    // RTS/CTS has two halves: fOutxCtsFlow makes sending wait for CTS, and the handshake mode lets
    // the driver work RTS for receiving.
    QCOMPARE(port.state().fRtsControl, RTS_CONTROL_HANDSHAKE);

    // A port added later keeps the port chosen before.
    Click(form, kDisconnect);
    // Entry 1 is /dev/pts/77. Choosing an entry other than the first means that a rebuilt list
    // falling back to entry 0 would show COM3 and fail the check below.
    Find(form, kPort)->setCurrentIndex(1);
    QVERIFY(AnswerPortSettings(form, [&](QWidget *window) {
        QLineEdit *path = window->findChild<QLineEdit *>(QStringLiteral("PathEdit"));
        QTest::keyClicks(path, "/dev/pts/78");
        QTest::keyClick(path, Qt::Key_Return);
    }));
    QCOMPARE(PortEntries(form), (QStringList{"COM3", "/dev/pts/77", "/dev/pts/78"}));
    QCOMPARE(Find(form, kPort)->currentText(), QStringLiteral("/dev/pts/77"));
}

// The Q_OBJECT class is declared in a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(MorvikPortOptionsTest)
#include "MorvikPortOptionsTest.moc"
