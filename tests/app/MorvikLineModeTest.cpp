// Line mode on a pseudo-terminal: what typed lines send, the history with its
// prefix walk across a restart, escapes, the mode chosen in the settings
// window, and a shell on the far end running a line.
#include "app/console/ConsolePane.h"
#include "app/window/Morvik.h"
#include "testing/PrivateHome.h"
#include "testing/ProgramSettingsWindow.h"
#include "testing/PtyTerminal.h"
#include "testing/ScopedPosixDevices.h"
#include "testing/SettingsFile.h"
#include "testing/WindowUnderTest.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace Controls;

namespace {

// Ends inside the [send] group, so a test adds a [console] group simply by appending it.
const QByteArray kLineMode = "[send]\nmode=line\n";

// Types each step into the field: "<Key>" is a key as QKeySequence names it
// ("<Ctrl+C>", "<Shift+Home>"), "<Send>" clicks "Отправить", any other step is
// text typed a character at a time.
void Type(PtyTerminal &terminal, const QStringList &steps)
{
    for (const QString &step : steps) {
        // Checked before the general case, which "<Send>" would match too. The length test below
        // leaves a lone "<" or ">" as text, and the Shift+Insert row relies on that.
        if (step == QLatin1String("<Send>")) {
            Click(terminal.form, kSend);
        } else if (step.size() > 2 && step.startsWith(QLatin1Char('<')) && step.endsWith(QLatin1Char('>'))) {
            // "<Ctrl+C>" loses its brackets, parses as "Ctrl+C", and the first combination of the
            // sequence is pressed. The name has to be one QKeySequence knows.
            const QKeyCombination key = QKeySequence::fromString(step.mid(1, step.size() - 2))[0];
            QTest::keyClick(terminal.field, key.key(), key.keyboardModifiers());
        } else {
            for (const QChar c : step) {
                // keyClick takes a single ASCII character; for any other the event must carry the
                // text itself.
                if (c.unicode() < 0x80)
                    QTest::keyClick(terminal.field, c.toLatin1());
                else
                    QTest::sendKeyEvent(QTest::Click, terminal.field, Qt::Key_unknown, QString(c), Qt::NoModifier);
            }
        }
    }
}

// What the window sent before Ctrl+@, which sends a zero byte at once in line mode.
QByteArray SentSoFar(PtyTerminal &terminal)
{
    // The zero byte marks the end of the output, so "nothing was sent" is seen at once and not by
    // waiting. The line being typed stays, which typedLines checks afterwards.
    QTest::keyClick(terminal.field, Qt::Key_At, Qt::ControlModifier | Qt::ShiftModifier);
    return terminal.sentUpToZero();
}

QString SentLinesFile()
{
    // The variable is read at each call: a constant would be filled in before initTestCase has
    // run.
    return QDir(qEnvironmentVariable("XDG_CACHE_HOME")).filePath(QStringLiteral("morvik/lines"));
}

} // namespace

// The tests type through Type and read the far end through SentSoFar, which works in line mode
// only. The slots run in the order declared and share one home folder, so lines sent by one test
// can be in the saved history when the next begins.
class MorvikLineModeTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { UsePrivateHome(); }
    void typedLines_data();
    void typedLines();
    void aMalformedEscapeShowsRedAndSendsNothing();
    void historyWalksFromAPrefixAndSurvivesARestart();
    void theSettingsWindowSwitchesTheMode();
    void aShellRunsALine();
};

void MorvikLineModeTest::typedLines_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QString>("left");
    const QByteArray cr = kLineMode;
    const QByteArray lf = kLineMode + "[console]\nenterSends=lf\n";
    const QByteArray crlf = kLineMode + "[console]\nenterSends=crlf\n";
    const QByteArray utf8 = kLineMode + "[console]\nencoding=utf-8\n";
    const QByteArray koi8 = kLineMode + "[console]\nencoding=koi8-r\n";
    const QByteArray escapes = "[send]\nmode=line\nescapes=true\n";
    // `left` is what the field still holds at the end: empty after a line has gone, the text
    // itself when nothing or only a control key was sent.
    const auto row = [](const char *name, const QByteArray &settings, const QStringList &steps, const QByteArray &sent,
                        const QString &left) { QTest::newRow(name) << settings << steps << sent << left; };

    row("nothing goes before Enter", cr, {"AT"}, "", "AT");
    row("Enter sends CR", cr, {"AT", "<Return>"}, "AT\r", "");
    row("keypad Enter", cr, {"AT", "<Num+Enter>"}, "AT\r", "");
    row("Enter sends LF", lf, {"AT", "<Return>"}, "AT\n", "");
    row("Enter sends CR LF", crlf, {"AT", "<Return>"}, "AT\r\n", "");
    row("Ctrl+Enter sends the line too", lf, {"AT", "<Ctrl+Return>"}, "AT\n", "");
    // An empty line is not skipped: Enter still sends its ending.
    row("an empty line sends its ending", crlf, {"<Return>"}, "\r\n", "");
    row("Отправить sends the line", cr, {"AT", "<Send>"}, "AT\r", "");
    // "ac", then b between them gives "abc", x in front "xabc", and Backspace at the end "xab".
    row("edited with the arrows, Home, End, Backspace", cr,
        {"ac", "<Left>", "b", "<Home>", "x", "<End>", "<Backspace>", "<Return>"}, "xab\r", "");
    row("Delete", cr, {"abc", "<Home>", "<Del>", "<Return>"}, "bc\r", "");
    row("a selection is typed over", cr, {"hello", "<Shift+Home>", "bye", "<Return>"}, "bye\r", "");
    // The control byte overtakes the line: 03 goes out alone and "ping" waits for its Enter.
    row("Ctrl+C goes at once and the line stays", cr, {"ping", "<Ctrl+C>"}, "\x03", "ping");
    row("Ctrl+C, then the line", cr, {"ping", "<Ctrl+C>", "<Return>"}, "\x03ping\r", "");
    // Had Ctrl+A selected the text, "c" would have replaced "ab" and only "c" would have gone. The
    // literal is split because a, b and c are hex digits.
    row("Ctrl+A sends 01 and selects nothing", cr, {"ab", "<Ctrl+A>", "c", "<Return>"},
        "\x01"
        "abc\r",
        "");
    // The clipboard holds "clip" in every row, so a paste here would show in the field. Pasting is
    // left to Shift+Insert.
    row("Ctrl+V sends 16", cr, {"<Ctrl+V>"}, "\x16", "");
    row("Shift+Insert pastes", cr, {"<", "<Shift+Ins>", ">", "<Return>"}, "<clip>\r", "");
    row("Ctrl+[ and Ctrl+]", cr, {"<Ctrl+[>", "<Ctrl+]>"}, "\x1b\x1d", "");
    // Escape neither sends its byte nor clears the line.
    row("Escape stays in the field", cr, {"ab", "<Esc>"}, "", "ab");
    row("code page 1251", cr, {"жЁ€", "<Return>"}, "\xE6\xA8\x88\r", "");
    row("UTF-8", utf8, {"ж€", "<Return>"}, "\xD0\xB6\xE2\x82\xAC\r", "");
    row("KOI8-R", koi8, {"жЯ", "<Return>"}, "\xD6\xF1\r", "");
    row("a letter the encoding lacks", koi8, {"ü", "<Return>"}, "?\r", "");
    row("without escapes a backslash is a backslash", cr, {"a\\r $ 41", "<Return>"}, "a\\r $ 41\r", "");
    row("escapes", escapes, {"AT\\r\\x41\\t\\\\", "<Return>"}, "AT\rA\t\\\r", "");
    row("escapes in UTF-8 text", escapes + "[console]\nencoding=utf-8\n", {"ж\\n", "<Return>"}, "\xD0\xB6\n\r", "");
    // With escapes on, "$ " at the start makes the line hex: 1B 5B 41 is Escape, "[" and "A".
    row("a line of hex bytes", escapes, {"$ 1B 5B 41", "<Return>"}, "\x1B[A\r", "");
    // A line that cannot be read stays in the field, so it can be corrected.
    row("a malformed escape sends nothing", escapes, {"\\q", "<Return>"}, "", "\\q");
    // "5" is half a byte. The whole line is refused, including the good 1B before it, and Send is
    // no way round that.
    row("a malformed hex line sends nothing", escapes, {"$ 1B 5", "<Send>"}, "", "$ 1B 5");
}

void MorvikLineModeTest::typedLines()
{
    QFETCH(QByteArray, settings);
    QFETCH(QStringList, steps);
    QFETCH(QByteArray, sent);
    QFETCH(QString, left);
    const SettingsFile file(settings);
    PtyTerminal terminal(PtyTerminal::ByTest, file.path);
    QVERIFY(terminal.isReady());
    terminal.field->setFocus();
    // By lines the field starts empty, whereas typing by characters keeps a single space in it.
    QCOMPARE(terminal.field->text(), QString());
    QGuiApplication::clipboard()->setText(QStringLiteral("clip"));

    Type(terminal, steps);
    // Comes before the field is read, so `left` also shows that Ctrl+@ did not disturb the line.
    QCOMPARE(SentSoFar(terminal), sent);
    QCOMPARE(terminal.field->text(), left);
    // A key never takes the focus away; a click on "Отправить" does, as a click on any button.
    if (!steps.contains(QStringLiteral("<Send>")))
        QVERIFY(terminal.field->hasFocus());
}

void MorvikLineModeTest::aMalformedEscapeShowsRedAndSendsNothing()
{
    const SettingsFile file("[send]\nmode=line\nescapes=true\n");
    PtyTerminal terminal(PtyTerminal::ByTest, file.path);
    QVERIFY(terminal.isReady());
    QLineEdit *field = terminal.field;
    // Kept to check that the mark is taken away completely and the field's own style comes back.
    const QString normal = field->styleSheet();
    QVERIFY(field->toolTip().contains(QStringLiteral("по строке")));
    QVERIFY(field->toolTip().contains(QStringLiteral("$ 1B 5B 41")));

    // One hex digit after \x is malformed as it stands. The "1" typed below completes \x41, the
    // letter A, and the line goes out as "ATA".
    Type(terminal, {"AT\\x4"});
    QVERIFY(field->styleSheet().contains(QStringLiteral("#C00000")));
    QVERIFY(field->toolTip().contains(QStringLiteral("После \\x нужны две шестнадцатеричные цифры")));
    Type(terminal, {"<Return>"});
    // Enter on the marked line sent nothing; the only byte out was the end mark.
    QCOMPARE(SentSoFar(terminal), QByteArray());

    Type(terminal, {"1"});
    QCOMPARE(field->styleSheet(), normal);
    QVERIFY(field->toolTip().contains(QStringLiteral("по строке")));
    Type(terminal, {"<Return>"});
    QCOMPARE(SentSoFar(terminal), QByteArray("ATA\r"));
}

void MorvikLineModeTest::historyWalksFromAPrefixAndSurvivesARestart()
{
    // typedLines has already sent lines in this home, and they would be loaded as history here.
    QFile::remove(SentLinesFile());
    const SettingsFile file("[send]\nmode=line\nhistorySize=3\n");
    // Five lines against a limit of three: the repeated AT+CSQ counts once, which leaves four, and
    // the oldest, AT, drops out.
    const QStringList lines = {"AT", "ATI", "help", "AT+CSQ", "AT+CSQ"};
    {
        // This window lives only inside the block. Its end stands for closing the program, and the
        // second window below has nothing but the file to go by.
        PtyTerminal terminal(PtyTerminal::ByTest, file.path);
        QVERIFY(terminal.isReady());
        for (const QString &line : lines)
            Type(terminal, {line, "<Return>"});
        QCOMPARE(SentSoFar(terminal), QByteArray("AT\rATI\rhelp\rAT+CSQ\rAT+CSQ\r"));
    }
    // The newest three, a repeat kept once.
    QFile kept(SentLinesFile());
    QVERIFY(kept.open(QIODevice::ReadOnly));
    // Oldest first, each line ended by LF whatever Enter sends to the port.
    QCOMPARE(kept.readAll(), QByteArray("ATI\nhelp\nAT+CSQ\n"));

    PtyTerminal terminal(PtyTerminal::ByTest, file.path);
    QVERIFY(terminal.isReady());
    QLineEdit *field = terminal.field;
    const auto shown = [&](const char *key) {
        Type(terminal, {key});
        return field->text();
    };
    QCOMPARE(shown("<Up>"), QStringLiteral("AT+CSQ"));
    QCOMPARE(shown("<Up>"), QStringLiteral("help"));
    QCOMPARE(shown("<Up>"), QStringLiteral("ATI"));
    // At the oldest line Up stays put and does not go round to the newest.
    QCOMPARE(shown("<Up>"), QStringLiteral("ATI"));
    QCOMPARE(shown("<Down>"), QStringLiteral("help"));
    QCOMPARE(shown("<Down>"), QStringLiteral("AT+CSQ"));
    // Down past the newest line returns to what was typed before the walk, here nothing.
    QCOMPARE(shown("<Down>"), QString());

    // A typed prefix finds the lines that start with it, and ↓ past them gives it back.
    Type(terminal, {"AT"});
    // With "AT" typed the walk passes over "help": AT+CSQ, then ATI, then no further.
    QCOMPARE(shown("<Up>"), QStringLiteral("AT+CSQ"));
    QCOMPARE(shown("<Up>"), QStringLiteral("ATI"));
    QCOMPARE(shown("<Up>"), QStringLiteral("ATI"));
    QCOMPARE(shown("<Down>"), QStringLiteral("AT+CSQ"));
    QCOMPARE(shown("<Down>"), QStringLiteral("AT"));
    // A line found can be edited, and the edit is the next walk's prefix.
    Type(terminal, {"<Up>", "<Backspace>", "<Backspace>", "<Backspace>"});
    // Three Backspaces turn the found AT+CSQ into "AT+", which ATI does not start with. That
    // leaves one match, and the second Up below stays on it.
    QCOMPARE(field->text(), QStringLiteral("AT+"));
    QCOMPARE(shown("<Up>"), QStringLiteral("AT+CSQ"));
    QCOMPARE(shown("<Up>"), QStringLiteral("AT+CSQ"));
    Type(terminal, {"<Return>"});
    QCOMPARE(SentSoFar(terminal), QByteArray("AT+CSQ\r"));
}

void MorvikLineModeTest::theSettingsWindowSwitchesTheMode()
{
    PtyTerminal terminal;
    QVERIFY(terminal.isReady());
    QLineEdit *field = terminal.field;
    // With no settings file given, typing goes by characters, so the switch starts from the
    // default.
    QVERIFY(field->toolTip().contains(QStringLiteral("по символу")));
    // The change is made with the port connected, and both modes are tried on the same connection.
    QVERIFY(ChangeProgramSettings(terminal.form, [](QWidget &settings) {
        Find(settings, SettingsControls::kTypingMode)->setCurrentIndex(1);
        Find(settings, SettingsControls::kHistorySize)->setValue(5);
    }));
    // The space that typing by characters keeps in the field must go, or it would be sent as the
    // start of the first line.
    QCOMPARE(field->text(), QString());
    QVERIFY(field->toolTip().contains(QStringLiteral("по строке")));
    field->setFocus();
    Type(terminal, {"AT"});
    QCOMPARE(field->text(), QStringLiteral("AT"));
    Type(terminal, {"<Return>"});
    QCOMPARE(SentSoFar(terminal), QByteArray("AT\r"));

    QVERIFY(ChangeProgramSettings(
        terminal.form, [](QWidget &settings) { Find(settings, SettingsControls::kTypingMode)->setCurrentIndex(0); }));
    QCOMPARE(field->text(), QStringLiteral(" "));
    QVERIFY(field->toolTip().contains(QStringLiteral("по символу")));
    Type(terminal, {"5", "a"});
    // SentSoFar depends on line mode, so here the far end is read after a click on Send. The digit
    // and the letter must arrive in the order typed.
    Click(terminal.form, kSend);
    QCOMPARE(terminal.sentUpToZero(), QByteArray("5a"));
}

// bash on the far end of a pty socat makes, as on a device's console.
void MorvikLineModeTest::aShellRunsALine()
{
    if (QStandardPaths::findExecutable(QStringLiteral("socat")).isEmpty())
        QSKIP("socat is not installed");
    QTemporaryDir folder;
    const QString port = folder.filePath(QStringLiteral("port"));
    QProcess socat;
    // One side is a raw pty without echo, linked at `port` for the window to open. The other gives
    // bash a terminal and session of its own, so it runs interactively.
    socat.start(QStringLiteral("socat"), {QStringLiteral("PTY,link=%1,raw,echo=0").arg(port),
                                          QStringLiteral("EXEC:bash --norc -i,pty,setsid,ctty,stderr")});
    QVERIFY(socat.waitForStarted());
    // The link appears some time after the process has started, and connecting before that would
    // find no port.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(port), 30000);

    ScopedPosixDevices devices;
    const SettingsFile file(kLineMode);
    TForm_Morvik::Environment environment = RegisteringPorts({port.toStdString()});
    environment.configFile = file.path;
    TForm_Morvik form(std::move(environment));
    form.show();
    form.Button1Click();
    QVERIFY(ConnectSpent(form));
    QLineEdit *field = Find(form, kEntry);
    field->setFocus();
    // The shell has to work out 42 itself. The command does not contain that number, so its echo
    // cannot pass for the answer.
    for (const QChar c : QStringLiteral("echo $((6*7))"))
        QTest::keyClick(field, c.toLatin1());
    QTest::keyClick(field, Qt::Key_Return);

    ConsolePane *console = Find(form, kConsole);
    // The answer on a line of its own, not the command echoed.
    const auto answered = [console] {
        // The selection is made anew at each try, since the console keeps growing. Selected text
        // may part its lines with U+2029 instead of a line feed, so the split accepts both, and
        // CR.
        console->selectAll();
        const QRegularExpression lineBreak(QStringLiteral("[\\r\\n\\x{2029}]"));
        for (const QString &line : console->selectedText().split(lineBreak))
            if (line.trimmed() == QLatin1String("42"))
                return true;
        return false;
    };
    // The wait keeps the event loop running, which the window needs to go on reading the port.
    QTRY_VERIFY_WITH_TIMEOUT(answered(), 30000);
    // Disconnects while the pty still exists; ending socat first would take the port away from an
    // open session.
    form.Button2Click();
    socat.terminate();
    // Waits for the process to end, so that it is gone before its QProcess and the folder with the
    // link are destroyed.
    QVERIFY(socat.waitForFinished());
}

QTEST_MAIN(MorvikLineModeTest)
#include "MorvikLineModeTest.moc"
