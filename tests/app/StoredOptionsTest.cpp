/*
 * Feeds settings files to the Load functions for port, console, log and typing options, and checks
 * that bad values fall back to defaults and good ones come back unchanged. The malformed rows all
 * expect the same defaults, so one test body serves them; the restart test stores, saves and reads
 * again through a second ConfigFile. Every ConfigFile gets an explicit path in a temporary folder,
 * so the user's own settings play no part.
 */
#include "app/settings/StoredOptions.h"
#include "app/settings/ConfigFile.h"
#include "testing/SettingsFile.h"

#include <QTemporaryDir>
#include <QtTest>

// The settings windows' values read from files a user may have edited by hand.
class StoredOptionsTest : public QObject {
    Q_OBJECT
private slots:
    void malformedValuesLoadAsDefaults_data();
    void malformedValuesLoadAsDefaults();
    void valuesSurviveARestart();
    void handEditedExtraPortsFollowTheDialogsRules();
};

void StoredOptionsTest::malformedValuesLoadAsDefaults_data()
{
    QTest::addColumn<QByteArray>("contents");
    // Empty contents are the sign for a missing file; the test body picks another path for this
    // row.
    QTest::newRow("no file") << QByteArray();
    // Near misses rather than nonsense: 1, yes, on and True are not accepted for true, and utf8
    // lacks its hyphen. The doubled backslash puts the two characters \r in the file, not a
    // carriage return.
    QTest::newRow("unknown words") << QByteArray("[port]\nflowControl=RTSCTS\nlinesAtConnect=dtr\nreconnect=1\n"
                                                 "remember=yes\n[console]\nview=binary\ntimestamps=on\n"
                                                 "enterSends=\\r\nencoding=utf8\n[log]\nenabled=True\nformat=csv\n");
    // A comma makes the value a list, and the list as a whole must be refused: "hex, text" may not
    // load as Hex by taking its first item.
    QTest::newRow("lists for words") << QByteArray("[port]\nflowControl=none, rtscts\n[console]\nview=hex, text\n"
                                                   "encoding=koi8-r, cp866\n[log]\nformat=raw, text\n");
    QTest::newRow("empty values") << QByteArray("[port]\nflowControl=\nreconnect=\nextraPorts=\n[console]\nview=\n"
                                                "[log]\nenabled=\nfile=\n");
    QTest::newRow("send: unknown words, too many lines") << QByteArray("[send]\nmode=Line\nhistorySize=1001\n"
                                                                       "escapes=1\n");
    QTest::newRow("send: a negative size") << QByteArray("[send]\nmode=lines\nhistorySize=-1\n");
    // The number must span the whole value: 12abc may not load as 12, nor the list in the next row
    // as 5.
    QTest::newRow("send: not a whole number") << QByteArray("[send]\nhistorySize=12abc\n");
    QTest::newRow("send: a list for a size") << QByteArray("[send]\nhistorySize=5, 6\n");
    // One step outside the range at each end: -1 is below zero, and 10001 is just past the 10000
    // that valuesSurviveARestart stores and gets back.
    QTest::newRow("send out of range") << QByteArray("[send]\ncharDelayMs=-1\nlineDelayMs=10001\nlineEnding=CRLF\n");
    QTest::newRow("send not numbers") << QByteArray("[send]\ncharDelayMs=5ms\nlineDelayMs=5.5\nlineEnding=\n");
    static const char garbage[] = "\xff\xfe\x00[port\nflowControl\n===\n[console]]\n";
    // The length is given because the bytes hold a zero: built from the pointer alone, the array
    // would end after two bytes. The 1 taken off is the literal's terminator.
    QTest::newRow("garbage") << QByteArray(garbage, sizeof garbage - 1);
}

void StoredOptionsTest::malformedValuesLoadAsDefaults()
{
    QFETCH(QByteArray, contents);
    const SettingsFile settings(contents);
    // The first row names a file in the same folder that was never written, so loading has to cope
    // with its absence as well as with bad contents.
    const ConfigFile config(contents.isEmpty() ? settings.folder.filePath(QStringLiteral("none.conf")) : settings.path);

    const PortOptions port = LoadPortOptions(config);
    QCOMPARE(port.flowControl, FlowControl::AsPort);
    QCOMPARE(port.linesAtConnect, LinesAtConnect::AsPort);
    QCOMPARE(port.reconnect, false);
    QCOMPARE(port.remember, false);
    QVERIFY(port.extraPorts.empty());
    QCOMPARE(port.send.charDelayMs, 0);
    QCOMPARE(port.send.lineDelayMs, 0);
    QCOMPARE(port.send.lineEnding, LineEnding::AsFile);
    const ConsoleOptions console = LoadConsoleOptions(config);
    QCOMPARE(console.view, ConsoleView::Text);
    QCOMPARE(console.timestamps, false);
    QCOMPARE(console.enterSends, EnterSends::Cr);
    QCOMPARE(console.encoding, TextEncoding::Cp1251);
    const LogOptions log = LoadLogOptions(config);
    QCOMPARE(log.enabled, false);
    QCOMPARE(log.format, LogFormat::Raw);
    const TypingOptions typing = LoadTypingOptions(config);
    QCOMPARE(typing.mode, TypingMode::Key);
    // The default is 100 lines, so a refused 1001 or -1 is replaced by it and not clamped to the
    // nearest limit.
    QCOMPARE(typing.historySize, std::size_t(100));
    QCOMPARE(typing.escapes, false);
}

void StoredOptionsTest::valuesSurviveARestart()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("morvik.conf"));
    {
        // The block ends the writing ConfigFile before the file is read, so the values below can
        // only come from disk.
        ConfigFile config(path);
        // These initializers go by field order, so a field added in the middle of an options
        // struct shifts the values after it. Values whose defaults are checked in the test above
        // differ from them here, so one that was not stored would show.
        StorePortOptions(config, {FlowControl::XonXoff,
                                  LinesAtConnect::FromBoxes,
                                  true,
                                  {"/dev/pts/7", "/tmp/a b,c"},
                                  true,
                                  250,
                                  {3, 10000, LineEnding::CrLf}});
        StoreConsoleOptions(config, {ConsoleView::Hex, true, EnterSends::CrLf, TextEncoding::Koi8r});
        StoreLogOptions(config, {true, "/tmp/log-%Y%m%d.txt", LogFormat::Text});
        // A history size of 0 is a valid setting and must not be mistaken for a missing one, which
        // would load as 100.
        StoreTypingOptions(config, {TypingMode::Line, 0, true});
        config.save();
    }
    const ConfigFile config(path);
    const PortOptions port = LoadPortOptions(config);
    QCOMPARE(port.flowControl, FlowControl::XonXoff);
    QCOMPARE(port.linesAtConnect, LinesAtConnect::FromBoxes);
    QCOMPARE(port.reconnect, true);
    QCOMPARE(port.remember, true);
    // The space and the comma inside the second path must survive: split at the comma, the list
    // would have three entries.
    QCOMPARE(port.extraPorts, (std::vector<std::string>{"/dev/pts/7", "/tmp/a b,c"}));
    QCOMPARE(port.send.charDelayMs, 3);
    QCOMPARE(port.send.lineDelayMs, 10000);
    QCOMPARE(port.send.lineEnding, LineEnding::CrLf);
    const ConsoleOptions console = LoadConsoleOptions(config);
    QCOMPARE(console.view, ConsoleView::Hex);
    QCOMPARE(console.timestamps, true);
    QCOMPARE(console.enterSends, EnterSends::CrLf);
    QCOMPARE(console.encoding, TextEncoding::Koi8r);
    const LogOptions log = LoadLogOptions(config);
    QCOMPARE(log.enabled, true);
    // The percent fields must come back as written; loading does not turn them into a date.
    QCOMPARE(log.file, std::string("/tmp/log-%Y%m%d.txt"));
    QCOMPARE(log.format, LogFormat::Text);
    const TypingOptions typing = LoadTypingOptions(config);
    QCOMPARE(typing.mode, TypingMode::Line);
    QCOMPARE(typing.historySize, std::size_t(0));
    QCOMPARE(typing.escapes, true);
}

// What the dialog would refuse is dropped as the file is read: a relative
// path, a control character, an empty entry and a repeat.
void StoredOptionsTest::handEditedExtraPortsFollowTheDialogsRules()
{
    // Eight entries go in and two come out, in their original order. COM3 falls under the same
    // rule as dev/ttyUSB1, having no leading slash. The doubled backslashes leave \t and \x1b as
    // escapes in the file, inside quotes.
    const SettingsFile settings("[port]\nextraPorts=/dev/ttyUSB0, dev/ttyUSB1, , \"/dev/tty\\tS1\", COM3, "
                                "/dev/ttyUSB0, \"/dev/a\\x1b[0m\", /dev/pts/3\n");
    const ConfigFile config(settings.path);
    QCOMPARE(LoadPortOptions(config).extraPorts, (std::vector<std::string>{"/dev/ttyUSB0", "/dev/pts/3"}));
}

// Runs on QCoreApplication without a GUI, so this test needs no display; a widget created here
// would abort it.
QTEST_GUILESS_MAIN(StoredOptionsTest)
#include "StoredOptionsTest.moc"
