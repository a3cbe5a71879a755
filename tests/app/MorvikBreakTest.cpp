// "Послать BREAK" on the fake device under a stepped clock: the length the
// settings file gives, nothing else sent, and a port that refuses it.
#include "app/window/Morvik.h"
#include "errors/RusErrorStr.h"
#include "platform/CodePage1251.h"
#include "testing/PrivateHome.h"
#include "testing/SettingsFile.h"
#include "testing/SteppedFrameClock.h"
#include "testing/WindowUnderTest.h"

#include <QAction>
#include <QTemporaryDir>
#include <QtTest>

using Change = FakeDevice::BreakChange;

// Each test builds a BreakWindow, triggers the action and moves the clock by hand. The port notes
// each change of the line with the clock's time, so the lengths are compared to the millisecond
// and no test waits in real time.
class MorvikBreakTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void theLineIsHeldForTheSetLength_data();
    void theLineIsHeldForTheSetLength();
    void disconnectLetsTheLineGo();
    void aPortWithoutBreakSaysWhy();

private:
};

namespace {

// A window on the fake port COM3 with the settings file given, connected.
struct BreakWindow {
    explicit BreakWindow(const QByteArray &settings) : config(settings)
    {
        // The lambda holds `this`, so a BreakWindow must stay where it was built. Port and window
        // share one clock, which puts the recorded times and the window's timing on one scale.
        port.setClock([this] { return clock->nowMs(); });
        TForm_Morvik::Environment environment = RegisteringPorts({"COM3"});
        environment.frameClock = clock;
        // The environment is moved into the form on the next line, so everything in it has to be
        // set by now.
        environment.configFile = config.path;
        form = std::make_unique<TForm_Morvik>(std::move(environment));
        form->Button1Click();
    }
    QAction *sendBreak() const { return form->findChild<QAction *>(QStringLiteral("sendBreakAction")); }

    // Members are destroyed from the last up: the form goes first, while its port, the provider,
    // the clock and the settings file still exist. Moving `form` higher would break that.
    SettingsFile config;
    std::shared_ptr<SteppedFrameClock> clock = std::make_shared<SteppedFrameClock>();
    FakeDeviceProvider fake;
    ScopedDeviceProvider use{fake};
    FakeDevice &port = fake.device("COM3");
    std::unique_ptr<TForm_Morvik> form;
};

} // namespace

void MorvikBreakTest::initTestCase()
{
    UsePrivateHome();
}

void MorvikBreakTest::theLineIsHeldForTheSetLength_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<int>("lengthMs");
    QTest::newRow("none saved") << QByteArray() << 250;
    QTest::newRow("a second") << QByteArray("[port]\nbreakMs=1000\n") << 1000;
    QTest::newRow("shortest") << QByteArray("[port]\nbreakMs=1\n") << 1;
    // Zero, a negative number, 10001 and "1s" all give the same 250 ms as no setting at all, while
    // 1 is taken as it stands.
    QTest::newRow("zero") << QByteArray("[port]\nbreakMs=0\n") << 250;
    QTest::newRow("negative") << QByteArray("[port]\nbreakMs=-5\n") << 250;
    QTest::newRow("too long") << QByteArray("[port]\nbreakMs=10001\n") << 250;
    QTest::newRow("not a number") << QByteArray("[port]\nbreakMs=1s\n") << 250;
}

void MorvikBreakTest::theLineIsHeldForTheSetLength()
{
    QFETCH(QByteArray, settings);
    QFETCH(int, lengthMs);
    MessageBoxRecorder boxes;
    BreakWindow window(settings);
    QVERIFY(window.sendBreak()->isEnabled());
    // Starts the break at 7, not 0, so a length counted from the clock's zero would show.
    window.clock->step(7);
    window.sendBreak()->trigger();
    // One millisecond short of the end. With 250 the clock stands at 256 and the line must still
    // be held; the next step, to 257, lets it go.
    window.clock->step(lengthMs - 1);
    QVERIFY(window.port.inBreak());
    window.clock->step(1);
    // Comparing the whole list also shows that the line was set once and released once.
    QCOMPARE(window.port.breaks(), (std::vector<Change>{{true, 7}, {false, 7 + lengthMs}}));
    QCOMPARE(window.port.output(), std::string());
    QCOMPARE(BoxTexts(boxes), QStringList());
}

void MorvikBreakTest::disconnectLetsTheLineGo()
{
    BreakWindow window({});
    window.sendBreak()->trigger();
    // 100 ms is well inside the default 250, so the release recorded at 100 comes from the
    // disconnect and not from the break running out.
    window.clock->step(100);
    window.form->Button2Click();
    QCOMPARE(window.port.breaks(), (std::vector<Change>{{true, 0}, {false, 100}}));
    QVERIFY(!window.sendBreak()->isEnabled());
}

void MorvikBreakTest::aPortWithoutBreakSaysWhy()
{
    MessageBoxRecorder boxes;
    BreakWindow window({});
    // Set after the constructor has connected, so only the break meets the error.
    window.port.failAt(CommOp::SetCommBreak, ERROR_NOT_SUPPORTED);
    window.sendBreak()->trigger();
    // The words before the error are converted to code page 1251 first, so that both halves of the
    // message are in one encoding.
    QCOMPARE(BoxTexts(boxes), OneBox(Utf8ToCp1251("Не удалось послать BREAK: ") + ErrorText(ERROR_NOT_SUPPORTED)));
    // A refused break leaves no change of the line on record.
    QVERIFY(window.port.breaks().empty());
}

QTEST_MAIN(MorvikBreakTest)
#include "MorvikBreakTest.moc"
