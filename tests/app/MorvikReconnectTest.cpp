// With reconnecting on, a fake device hangs up and comes back: the window
// stays connected and waits, saying so in the last status panel, then opens it
// again with the same settings and the lines as the boxes show them; a USB
// device is found again under a new name; Disconnect ends the wait; a device
// that will not open is reported once.
#include "app/window/Morvik.h"
#include "platform/CodePage1251.h"
#include "terminal/port/DeviceReturnWait.h"
#include "testing/PrivateHome.h"
#include "testing/SettingsFile.h"
#include "testing/SteppedFrameClock.h"
#include "testing/UsbSysfs.h"
#include "testing/WindowUnderTest.h"

#include <QtTest>

using namespace Controls;

namespace {

// The text is compared whole against the last status panel. An empty panel is how the tests read
// that no wait is going on.
const QString kWaiting = QStringLiteral("Ожидание устройства…");

// The window over fake devices, its one port listed, with reconnecting on in
// its settings file and a sysfs tree of its own.
struct ReconnectingWindow {
    // Members are destroyed in reverse order, so the form goes first, while the box recorder, the
    // fake devices, the sysfs tree and the settings file it was built over still exist. The form
    // has to stay last, and `use` has to follow the provider it refers to.
    SettingsFile settingsFile;
    TempTree sysfs;
    FakeDeviceProvider fake;
    ScopedDeviceProvider use{fake};
    MessageBoxRecorder boxes;
    std::unique_ptr<TForm_Morvik> form;

    // Without a clock the tests wait in real time through the event loop; those that pass a
    // stepped one move time themselves and run the polls. An empty settings text leaves the
    // reconnect key out.
    explicit ReconnectingWindow(const std::string &port, std::shared_ptr<FrameClock> clock = nullptr,
                                const char *settings = "[port]\nreconnect=true\n")
        : settingsFile(settings)
    {
        TForm_Morvik::Environment environment = RegisteringPorts({port});
        environment.configFile = settingsFile.path;
        environment.sysfsRoot = sysfs.path();
        environment.frameClock = std::move(clock);
        form = std::make_unique<TForm_Morvik>(std::move(environment));
        form->show();
    }

    QString restPanel() const { return Find(*form, kRestPanel)->text(); }
};

// The device hangs up and is away: its name opens no more.
void Unplug(FakeDevice &device)
{
    // Hanging up alone would leave the name open to an immediate reopening, and the waiting state
    // could pass unseen. The open failure belongs to this device object, so a test ends the
    // absence either by clearing it or by unplugging the name and asking the provider for a new
    // device.
    device.hangUp();
    device.failAt(CommOp::CreateFileA, ERROR_FILE_NOT_FOUND);
}

} // namespace

class MorvikReconnectTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this slot once before the tests, so the home is in place before the first window
    // is built. Each test then makes its own window and devices and shares nothing with the
    // others.
    void initTestCase() { UsePrivateHome(); }
    void theDeviceComesBackUnderItsPath();
    void aUsbDeviceComesBackUnderANewName();
    void anotherAdapterUnderTheOldNameIsNotOpened();
    void disconnectEndsTheWait();
    void aDeviceThatWillNotOpenIsReportedOnce();
    void withReconnectingOffAHangUpLeavesThePortAsToday();
};

void MorvikReconnectTest::theDeviceComesBackUnderItsPath()
{
    ReconnectingWindow window("COM3");
    TForm_Morvik &form = *window.form;
    FakeDevice &port = window.fake.device("COM3");
    auto *console = Find(form, kConsole);
    // The speed is picked before connecting, so the settings read back from the device include a
    // choice made in the window, which the reopened port has to repeat.
    Find(form, kSpeed)->setCurrentIndex(13);
    Click(form, kConnect);
    QVERIFY(Connected(form));
    // This is a copy, not a reference, because the device behind `port` is replaced further down
    // and its settings are still needed for the comparison.
    const DCB settings = port.state();
    Click(form, kDtr);
    QVERIFY(!port.dtr());
    port.queueInput("before");
    QTRY_COMPARE(console->text(), kFirstLine + "before");
    QCOMPARE(window.restPanel(), QString());

    Unplug(port);
    // The hang-up is noticed from the event loop, so the check is retried until the panel changes.
    // The window still counts as connected although the device itself has been closed.
    QTRY_COMPARE(window.restPanel(), kWaiting);
    QVERIFY(Connected(form));
    QVERIFY(!port.isOpen());

    // Away, typing and the line boxes send nothing and say nothing.
    auto *field = Find(form, kEntry);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_5);
    Click(form, kRts);
    Click(form, kSend);
    QCOMPARE(port.output(), std::string());
    QCOMPARE(BoxTexts(window.boxes), QStringList());

    // Unplugging the name drops the device that refuses to open; the next request for COM3 gives a
    // new one without that failure. Its input is queued before the window has opened it and must
    // still reach the console, after the text kept from before.
    window.fake.unplug("COM3");
    FakeDevice &back = window.fake.device("COM3");
    back.queueInput("after");
    QTRY_COMPARE(console->text(), kFirstLine + "beforeafter");
    QCOMPARE(window.restPanel(), QString());
    QVERIFY(Connected(form));
    QVERIFY(form.Timer1->isListening());
    QCOMPARE(back.state().BaudRate, settings.BaudRate);
    QCOMPARE(back.state().ByteSize, settings.ByteSize);
    QCOMPARE(back.state().Parity, settings.Parity);
    QCOMPARE(back.state().StopBits, settings.StopBits);
    // The two lines were switched off at different times: DTR while the port was open, RTS while
    // the device was away. Both must hold on the new device, so the boxes are applied as they
    // stand at the reopening and not as they stood at the hang-up.
    QVERIFY(!back.dtr());
    QVERIFY(!back.rts());
    QTest::keyClick(field, Qt::Key_7);
    // The output is exactly the 7. The 5 typed and the Send pressed during the wait were dropped,
    // not stored up for the device's return.
    QCOMPARE(back.output(), std::string("7"));
    QCOMPARE(BoxTexts(window.boxes), QStringList());
}

void MorvikReconnectTest::aUsbDeviceComesBackUnderANewName()
{
    const UsbIdentity adapter{"0403", "6001", "A50285BI", "1-1.2", "00"};
    // The stranger differs in its serial number alone; vendor, product and socket are the same. A
    // match that left the serial out would accept it.
    UsbIdentity stranger = adapter;
    stranger.serial = "FT0001";
    ReconnectingWindow window("/dev/ttyUSB0");
    // The adapter is in sysfs before Connect, because its entry is removed together with the
    // device. After that nothing under the old name could tell which adapter to look for.
    PlugUsbTty(window.sysfs, "ttyUSB0", adapter);
    TForm_Morvik &form = *window.form;
    FakeDevice &port = window.fake.device("/dev/ttyUSB0");
    auto *console = Find(form, kConsole);
    Click(form, kConnect);
    port.queueInput("before");
    QTRY_COMPARE(console->text(), kFirstLine + "before");

    Unplug(port);
    UnplugTty(window.sysfs, "ttyUSB0");
    QTRY_COMPARE(window.restPanel(), kWaiting);
    PlugUsbTty(window.sysfs, "ttyUSB2", stranger);
    FakeDevice &other = window.fake.device("/dev/ttyUSB2");
    other.queueInput("stranger");
    PlugUsbTty(window.sysfs, "ttyUSB1", adapter);
    window.fake.device("/dev/ttyUSB1").queueInput("after");
    QTRY_COMPARE(console->text(), kFirstLine + "beforeafter");
    QCOMPARE(window.restPanel(), QString());
    QVERIFY(Connected(form));
    // An empty call log shows that the stranger was not even opened, which is more than the
    // console text could prove: a port opened and closed again would leave no text behind.
    QVERIFY(other.calls().empty());
    QCOMPARE(BoxTexts(window.boxes), QStringList());
}

void MorvikReconnectTest::anotherAdapterUnderTheOldNameIsNotOpened()
{
    const UsbIdentity adapter{"0403", "6001", "A9XK3T2B", "1-1", "00"};
    const UsbIdentity stranger{"0403", "6001", "ZZ000001", "1-2", "00"};
    ReconnectingWindow window("/dev/ttyUSB0");
    PlugUsbTty(window.sysfs, "ttyUSB0", adapter);
    TForm_Morvik &form = *window.form;
    FakeDevice &port = window.fake.device("/dev/ttyUSB0");
    auto *console = Find(form, kConsole);
    Click(form, kConnect);
    port.queueInput("before");
    QTRY_COMPARE(console->text(), kFirstLine + "before");

    Unplug(port);
    UnplugTty(window.sysfs, "ttyUSB0");
    QTRY_COMPARE(window.restPanel(), kWaiting);
    // This removes the device that fails to open, so the old name would now open without trouble.
    // What keeps the window away from it is that the adapter behind the name has another serial
    // number and socket.
    window.fake.unplug("/dev/ttyUSB0");
    PlugUsbTty(window.sysfs, "ttyUSB0", stranger);
    FakeDevice &other = window.fake.device("/dev/ttyUSB0");
    other.queueInput("stranger");
    PlugUsbTty(window.sysfs, "ttyUSB1", adapter);
    window.fake.device("/dev/ttyUSB1").queueInput("after");
    QTRY_COMPARE(console->text(), kFirstLine + "beforeafter");
    QVERIFY(other.calls().empty());
    QCOMPARE(BoxTexts(window.boxes), QStringList());
}

void MorvikReconnectTest::disconnectEndsTheWait()
{
    auto clock = std::make_shared<SteppedFrameClock>();
    ReconnectingWindow window("COM3", clock);
    TForm_Morvik &form = *window.form;
    FakeDevice &port = window.fake.device("COM3");
    Click(form, kConnect);
    Unplug(port);
    QTRY_COMPARE(window.restPanel(), kWaiting);

    Click(form, kDisconnect);
    QVERIFY(Disconnected(form));
    QCOMPARE(window.restPanel(), QString());
    // The name is made ready to open again after Disconnect, with input queued, so a wait that was
    // still running would find the device and show "after".
    window.fake.unplug("COM3");
    FakeDevice &back = window.fake.device("COM3");
    back.queueInput("after");
    // The polls have to run before the checks below; otherwise an untouched device would prove
    // nothing about the wait having ended.
    RunPolls(form, *clock);
    QVERIFY(back.calls().empty());
    QCOMPARE(Find(form, kConsole)->text(), kFirstLine);
    QVERIFY(Disconnected(form));
    QCOMPARE(BoxTexts(window.boxes), QStringList());
}

// Back but refused (udev has not given the rights yet): tried quietly while it
// settles, then the reason once, and still waited for until it opens.
void MorvikReconnectTest::aDeviceThatWillNotOpenIsReportedOnce()
{
    auto clock = std::make_shared<SteppedFrameClock>();
    ReconnectingWindow window("COM3", clock);
    TForm_Morvik &form = *window.form;
    FakeDevice &port = window.fake.device("COM3");
    Click(form, kConnect);
    QVERIFY(Connected(form));
    Unplug(port);
    QTRY_COMPARE(window.restPanel(), kWaiting);
    window.fake.unplug("COM3");
    FakeDevice &back = window.fake.device("COM3");
    // The refusal is a different error from the one used for absence: the device is found under
    // its name but access is denied. This is what starts the 5,000 ms of quiet.
    back.failAt(CommOp::CreateFileA, ERROR_ACCESS_DENIED);
    back.queueInput("after");

    // Quiet for 4,999 ms after it is first found there, reported at 5,000.
    form.Timer2Timer();
    clock->step(4999);
    form.Timer2Timer();
    // Events are run before the boxes are counted, so a box that was merely queued would be caught
    // here too.
    QCoreApplication::processEvents();
    QCOMPARE(BoxTexts(window.boxes), QStringList());
    clock->step(1);
    form.Timer2Timer();
    QCoreApplication::processEvents();
    QCOMPARE(BoxTexts(window.boxes), OneBox(Utf8ToCp1251("Ожидание устройства: Нет доступа!")));
    // Another 5,000 ms brings the clock to 10,000 since the device was first found. A report
    // repeated at each interval would give a second box here.
    clock->step(5000);
    form.Timer2Timer();
    QCoreApplication::processEvents();
    QCOMPARE(window.boxes.calls.size(), size_t(1));
    QCOMPARE(window.restPanel(), kWaiting);
    QVERIFY(Connected(form));

    // The clock is not moved again: one poll after the refusal ends is enough to open the port, so
    // the panel is compared at once, without retrying.
    back.clearFailure(CommOp::CreateFileA);
    form.Timer2Timer();
    QCOMPARE(window.restPanel(), QString());
    QTRY_COMPARE(Find(form, kConsole)->text(), kFirstLine + "after");
    QCOMPARE(window.boxes.calls.size(), size_t(1));
}

void MorvikReconnectTest::withReconnectingOffAHangUpLeavesThePortAsToday()
{
    auto clock = std::make_shared<SteppedFrameClock>();
    ReconnectingWindow window("COM3", clock, "");
    TForm_Morvik &form = *window.form;
    FakeDevice &port = window.fake.device("COM3");
    Click(form, kConnect);
    port.hangUp();
    QTRY_VERIFY(!form.Timer1->isListening());
    // The polls give a wait the chance to begin. With the setting absent none does: the panel
    // stays empty and the port stays open, where a reconnecting window would have closed it.
    RunPolls(form, *clock);
    QVERIFY(Connected(form));
    QVERIFY(port.isOpen());
    QCOMPARE(window.restPanel(), QString());
}

QTEST_MAIN(MorvikReconnectTest)
#include "MorvikReconnectTest.moc"
