// The port and line settings kept from one run to the next when the user asks for it.
#include "app/settings/ConfigFile.h"
#include "app/window/Morvik.h"
#include "testing/PrivateHome.h"
#include "testing/SettingsFile.h"
#include "testing/WindowUnderTest.h"

#include <QtTest>

using namespace Controls;

// The first two tests run a window through ConnectWithChoicesOnce and then build a second one on
// the same settings file; the table test builds one window on a file written beforehand.
class RememberedPortTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { UsePrivateHome(); }
    void aConnectsChoiceIsShownAtTheNextStart();
    void nothingIsKeptUnlessAskedFor();
    void unknownValuesLeaveTheDefaults_data();
    void unknownValuesLeaveTheDefaults();
};

namespace {

// The port is held by its text and the other four by their position in the lists, while the file
// holds the text of all five: speed 14 here is 256000 there.
struct Selection {
    QString port;
    int speed;
    int dataBits;
    int parity;
    int stopBits;
};

Selection SelectionOf(const TForm_Morvik &form)
{
    return {Find(form, kPort)->currentText(), Find(form, kSpeed)->currentIndex(), Find(form, kDataBits)->currentIndex(),
            Find(form, kParity)->currentIndex(), Find(form, kStopBits)->currentIndex()};
}

bool operator==(const Selection &a, const Selection &b)
{
    return a.port == b.port && a.speed == b.speed && a.dataBits == b.dataBits && a.parity == b.parity &&
           a.stopBits == b.stopBits;
}

// QCOMPARE finds this by argument-dependent lookup, so it has to stay in the namespace of
// Selection. Qt Test frees the result with delete[], which matches the new[] in qstrdup. The
// defaults print as "COM3 12 3 0 0".
char *toString(const Selection &s)
{
    return qstrdup(QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(s.port)
                       .arg(s.speed)
                       .arg(s.dataBits)
                       .arg(s.parity)
                       .arg(s.stopBits)
                       .toUtf8()
                       .constData());
}

// The window's lists as a fresh start shows them: the first port, 115200 8N1.
const Selection kDefaults{QStringLiteral("COM3"), 12, 3, 0, 0};

// COM3 and COM4 registered, a fake device behind each, the settings in path.
struct Ports {
    // Member order matters: use and com4 refer to fake, so it is built first and destroyed last.
    // The tests declare Ports before any window, so the windows go before the fakes do.
    FakeDeviceProvider fake;
    ScopedDeviceProvider use{fake};
    FakeDevice &com4 = fake.device("COM4");

    TForm_Morvik::Environment environment(const QString &path) const
    {
        TForm_Morvik::Environment environment = RegisteringPorts({"COM3", "COM4"});
        environment.configFile = path;
        return environment;
    }
};

// Chooses COM4 at 256000 baud, 5 data bits, mark parity, 1.5 stop bits and connects.
void ConnectWithChoices(TForm_Morvik &form)
{
    // Each choice differs from the default position (1, 14, 0, 3, 1 against 0, 12, 3, 0, 0), so a
    // list that is not restored shows up in the comparison.
    Find(form, kPort)->setCurrentIndex(1);
    Find(form, kSpeed)->setCurrentIndex(14);
    Find(form, kDataBits)->setCurrentIndex(0);
    Find(form, kParity)->setCurrentIndex(3);
    Find(form, kStopBits)->setCurrentIndex(1);
    Click(form, kConnect);
}

// A first run: the window starts with the lists' defaults, connects with
// the choices above and disconnects, then closes.
void ConnectWithChoicesOnce(Ports &ports, const QString &path)
{
    TForm_Morvik first(ports.environment(path));
    // A failed check returns from this helper alone, not from the test, which is why callers ask
    // currentTestFailed before they go on.
    QCOMPARE(SelectionOf(first), kDefaults);
    ConnectWithChoices(first);
    QVERIFY(Connected(first));
    QVERIFY(ports.com4.isOpen());
    Click(first, kDisconnect);
}

} // namespace

void RememberedPortTest::aConnectsChoiceIsShownAtTheNextStart()
{
    const SettingsFile settings("[port]\nremember=true\n");
    const QString &path = settings.path;
    Ports ports;
    ConnectWithChoicesOnce(ports, path);
    if (QTest::currentTestFailed())
        return;
    // The first window was destroyed when the helper returned, so this reads what reached the
    // file.
    const ConfigFile saved(path);
    QCOMPARE(saved.word(QStringLiteral("port/device"), ""), QStringLiteral("COM4"));
    QCOMPARE(saved.word(QStringLiteral("port/speed"), ""), QStringLiteral("256000"));
    QCOMPARE(saved.word(QStringLiteral("port/dataBits"), ""), QStringLiteral("5"));
    QCOMPARE(saved.word(QStringLiteral("port/parity"), ""), QStringLiteral("Mark"));
    // The comma belongs to the text of the entry: it must come back as one word, not as a list of
    // 1 and 5.
    QCOMPARE(saved.word(QStringLiteral("port/stopBits"), ""), QStringLiteral("1,5"));

    TForm_Morvik second(ports.environment(path));
    QCOMPARE(SelectionOf(second), (Selection{QStringLiteral("COM4"), 14, 0, 3, 1}));
}

void RememberedPortTest::nothingIsKeptUnlessAskedFor()
{
    // There is no remember key, but a speed is already in the file. It must not be applied: the
    // helper's first check wants speed position 12 and would fail on 300.
    const SettingsFile settings("[port]\nspeed=300\n");
    const QString &path = settings.path;
    Ports ports;
    ConnectWithChoicesOnce(ports, path);
    if (QTest::currentTestFailed())
        return;
    // The fallback "none" comes back only when the key is absent, so a device stored as empty text
    // would fail here too.
    QCOMPARE(ConfigFile(path).word(QStringLiteral("port/device"), "none"), QStringLiteral("none"));
    TForm_Morvik second(ports.environment(path));
    QCOMPARE(SelectionOf(second), kDefaults);
}

void RememberedPortTest::unknownValuesLeaveTheDefaults_data()
{
    QTest::addColumn<QByteArray>("values");
    QTest::newRow("none kept") << QByteArray();
    QTest::newRow("empty") << QByteArray("device=\nspeed=\ndataBits=\nparity=\nstopBits=\n");
    // Well-formed values that match no entry; COM9 is not among the two registered ports.
    QTest::newRow("not in the lists") << QByteArray("device=COM9\nspeed=12345\ndataBits=9\nparity=Чёт\nstopBits=3\n");
    // Stop bits are left out: "2" is the text of an entry too.
    QTest::newRow("indices for texts") << QByteArray("device=1\nspeed=14\ndataBits=0\nparity=3\n");
    // Matching is by exact case: com4 must not select COM4, nor mark select Mark.
    QTest::newRow("another case") << QByteArray("device=com4\nparity=mark\n");
    // A list must not be taken for its first item, or COM4 and 300 would be chosen here.
    QTest::newRow("lists") << QByteArray("device=COM4, COM3\nspeed=300, 600\nparity=Odd, Even\n");
    QTest::newRow("a group of the same name elsewhere") << QByteArray("[other]\ndevice=COM4\nspeed=300\n");
}

void RememberedPortTest::unknownValuesLeaveTheDefaults()
{
    QFETCH(QByteArray, values);
    // The row's text follows directly after remember=true, so its keys land in [port] with
    // restoring switched on. The last row opens [other] first and so leaves [port] with remember
    // alone.
    const SettingsFile settings("[port]\nremember=true\n" + values);
    Ports ports;
    TForm_Morvik form(ports.environment(settings.path));
    QCOMPARE(SelectionOf(form), kDefaults);
}

QTEST_MAIN(RememberedPortTest)
#include "RememberedPortTest.moc"
