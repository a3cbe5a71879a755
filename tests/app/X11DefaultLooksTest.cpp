// The window at its default size on a real X server, as a new user first sees
// it: the greeting reads right in every encoding, the log file's hint is
// shown whole, a hex row fits the console, and a remembered port is named in
// the status panels. Run on the xcb platform under Xvfb (with-xvfb).
#include "app/window/Morvik.h"
#include "platform/CodePage1251.h"
#include "testing/AnswerWhatOpens.h"
#include "testing/PrivateHome.h"
#include "testing/ProgramSettingsWindow.h"
#include "testing/PtyPair.h"
#include "testing/ScopedPosixDevices.h"
#include "testing/SettingsFile.h"
#include "testing/WindowUnderTest.h"

#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace Controls;

namespace {

const QString kGreeting = QStringLiteral("Окно для вывода данных.");

// The window on these settings, at its default size, shown.
std::unique_ptr<TForm_Morvik> ShownWindow(const SettingsFile &settings, const std::string &port = "COM3")
{
    TForm_Morvik::Environment environment = RegisteringPorts({port});
    environment.configFile = settings.path;
    auto form = std::make_unique<TForm_Morvik>(std::move(environment));
    form->show();
    return form;
}

// What the console shows of everything it holds, as copy gives it.
QString ShownWhole(ConsolePane &console)
{
    console.selectAll();
    return console.selectedText();
}

} // namespace

class X11DefaultLooksTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void theGreetingReadsRightInEveryEncoding_data();
    void theGreetingReadsRightInEveryEncoding();
    void theLogFilesHintIsShownWhole();
    void aHexRowFitsTheConsole_data();
    void aHexRowFitsTheConsole();
    void aRestoredPortIsNamedInTheStatusPanels();

private:
    // Home, settings and cache of the test's own.
};

void X11DefaultLooksTest::initTestCase()
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        QSKIP("needs an X server: run it through tests/app/with-xvfb with QT_QPA_PLATFORM=xcb");
    UsePrivateHome();
}

void X11DefaultLooksTest::theGreetingReadsRightInEveryEncoding_data()
{
    QTest::addColumn<QByteArray>("encoding");
    QTest::newRow("cp1251") << QByteArray("cp1251");
    QTest::newRow("utf-8") << QByteArray("utf-8");
    QTest::newRow("koi8-r") << QByteArray("koi8-r");
    QTest::newRow("cp866") << QByteArray("cp866");
}

// The bytes stay those of code page 1251: the history and the hex view's
// digits show them as they are, the text and the hex view's glyphs read right.
void X11DefaultLooksTest::theGreetingReadsRightInEveryEncoding()
{
    QFETCH(QByteArray, encoding);
    const SettingsFile settings("[console]\nencoding=" + encoding + "\n");
    const auto form = ShownWindow(settings);
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    ConsolePane &console = *Find(*form, kConsole);
    QCOMPARE(console.text(), kFirstLine);
    QCOMPARE(ShownWhole(console), kGreeting + QLatin1Char('\n'));

    ConsoleOptions hex = console.options();
    hex.view = ConsoleView::Hex;
    console.setOptions(hex);
    const QString rows = ShownWhole(console);
    QVERIFY2(rows.startsWith(QStringLiteral("00000000  CE EA ED EE 20 E4 EB FF ")), qPrintable(rows));
    QVERIFY2(rows.contains(QStringLiteral("Окно для")), qPrintable(rows));

    // Received bytes still read in the encoding chosen.
    const QString word = QStringLiteral("порт");
    console.appendReceived(encoding == "utf-8"    ? word.toUtf8()
                           : encoding == "cp1251" ? QByteArray::fromStdString(Utf8ToCp1251(word.toStdString()))
                           : encoding == "koi8-r" ? QByteArray("\xd0\xcf\xd2\xd4")
                                                  : QByteArray("\xaf\xae\xe0\xe2"));
    console.setOptions(ConsoleOptions{ConsoleView::Text, false, EnterSends::Cr, hex.encoding});
    QCOMPARE(ShownWhole(console), kGreeting + QLatin1Char('\n') + word);
}

void X11DefaultLooksTest::theLogFilesHintIsShownWhole()
{
    const SettingsFile settings("");
    const auto form = ShownWindow(settings);
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QString hint;
    qsizetype lastShown = -1;
    QVERIFY(AnswerWhatOpens(
        Opens::ModalBox, [&] { Find(*form, kProgramSettings)->trigger(); },
        [&](QWidget *window) {
            QLineEdit *field = Find(*window, SettingsControls::kLogFile);
            QVERIFY(QTest::qWaitForWindowExposed(window));
            // The hint, typed: with the caret at its start, the place at the
            // field's right edge is after its last character when it is all shown.
            hint = field->placeholderText();
            field->setText(hint);
            field->setCursorPosition(0);
            lastShown = field->cursorPositionAt(QPoint(field->width() - 1, field->height() / 2));
            QTest::keyClick(window, Qt::Key_Escape);
        }));
    QVERIFY(!hint.isEmpty());
    QCOMPARE(lastShown, hint.size());
}

void X11DefaultLooksTest::aHexRowFitsTheConsole_data()
{
    QTest::addColumn<bool>("stamps");
    QTest::newRow("without receive times") << false;
    QTest::newRow("with receive times") << true;
}

void X11DefaultLooksTest::aHexRowFitsTheConsole()
{
    QFETCH(bool, stamps);
    const SettingsFile settings(QByteArray("[console]\nview=hex\ntimestamps=") + (stamps ? "true" : "false") + "\n");
    const auto form = ShownWindow(settings);
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    ConsolePane &console = *Find(*form, kConsole);
    console.appendReceived(QByteArray(200, 'a'));
    QTRY_VERIFY(console.isEndVisible());
    QCOMPARE(console.horizontalScrollBar()->maximum(), 0);
    // A full row of the bytes received, all its glyphs there.
    const QStringList rows = ShownWhole(console).split(QLatin1Char('\n'));
    QVERIFY(rows.size() > 2);
    const QString full = rows[rows.size() - 2];
    const auto perRow = full.count(QLatin1Char('a'));
    QVERIFY2(perRow == 4 || perRow == 8 || perRow == 16, qPrintable(full));
}

void X11DefaultLooksTest::aRestoredPortIsNamedInTheStatusPanels()
{
    ScopedPosixDevices devices;
    PtyPair far;
    const QByteArray port = QByteArray::fromStdString(far.slavePath());
    const SettingsFile settings("[port]\nremember=true\ndevice=" + port + "\nspeed=57600\n");
    const auto form = ShownWindow(settings, far.slavePath());
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QCOMPARE(Find(*form, kPortPanel)->text(), QString::fromUtf8(port));
    QCOMPARE(Find(*form, kSpeedPanel)->text(), QStringLiteral("57600"));
    Click(*form, kConnect);
    QVERIFY(Connected(*form));
    QCOMPARE(Find(*form, kPortPanel)->text(), QString::fromUtf8(port));
    QCOMPARE(Find(*form, kSpeedPanel)->text(), QStringLiteral("57600"));
    Click(*form, kDisconnect);
}

QTEST_MAIN(X11DefaultLooksTest)
#include "X11DefaultLooksTest.moc"
