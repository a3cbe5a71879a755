// The window's terminal view on a pseudo-terminal: it answers the device's
// queries and the other views never do; the console takes the keyboard and
// sends keys, pastes and the terminal's size; copy gives the screen's text.
#include "app/console/ConsolePane.h"
#include "app/window/Morvik.h"
#include "testing/PrivateHome.h"
#include "testing/PtyTerminal.h"
#include "testing/SettingsFile.h"
#include "testing/SteppedFrameClock.h"
#include "testing/WindowUnderTest.h"

#include <QAction>
#include <QClipboard>
#include <QRegularExpression>
#include <QtTest>

using namespace Controls;

namespace {

// Settings text for one console view. The rest is fixed because expected bytes depend on it: the
// UTF-8 encoding makes "ж" go out as D0 B6, and enterSends=crlf makes Enter go out as CR LF.
QByteArray Settings(const QByteArray &view)
{
    return "[console]\nview=" + view + "\nencoding=utf-8\nenterSends=crlf\n";
}

} // namespace

class MorvikTerminalViewTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this slot before the first test, so the private home is in place before a
    // window is made.
    void initTestCase() { UsePrivateHome(); }
    void repliesOnlyInTheTerminalView_data();
    void repliesOnlyInTheTerminalView();
    void keysGoToTheDevice_data();
    void keysGoToTheDevice();
    void copyPasteAndSize();
    void aFloodsAnswerGoesOutAheadOfTheNextKey();
};

// Makes 18 rows: six queries for each of the text and hex views, all expecting silence, then the
// same six for the terminal view with their answers.
void MorvikTerminalViewTest::repliesOnlyInTheTerminalView_data()
{
    QTest::addColumn<QByteArray>("view");
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<QByteArray>("reply");
    // The two arrays are paired by index, so a query added here needs its reply at the same place
    // below.
    const QByteArray queries[] = {"\x1b[6n", "\x1b[5n", "\x1b[c", "\x1b[>c", "\x1b[18t", "\x05"};
    // The size reply gives rows before columns, here 24 by 80. The last query, the single byte 05,
    // expects no answer even in the terminal view.
    const QByteArray replies[] = {"\x1b[2;1R", "\x1b[0n", "\x1b[?1;2c", "\x1b[>0;100;0c", "\x1b[8;24;80t", ""};
    for (const QByteArray view : {"text", "hex"})
        for (const QByteArray &query : queries)
            QTest::addRow("%s %s", view.constData(), query.toPercentEncoding().constData())
                << view << query << QByteArray();
    for (std::size_t i = 0; i < std::size(queries); ++i)
        QTest::addRow("terminal %s", queries[i].toPercentEncoding().constData())
            << QByteArray("terminal") << queries[i] << replies[i];
}

void MorvikTerminalViewTest::repliesOnlyInTheTerminalView()
{
    QFETCH(QByteArray, view);
    QFETCH(QByteArray, query);
    QFETCH(QByteArray, reply);
    const SettingsFile settings(Settings(view));
    PtyTerminal terminal(PtyTerminal::ByTest, settings.path);
    QVERIFY(terminal.isReady());
    QVERIFY(terminal.receive(query));
    // Send is clicked after the query has been received, so the comparison covers what went out
    // ahead of it. That lets a row expecting silence finish with an empty result.
    Click(terminal.form, kSend);
    QCOMPARE(terminal.sentUpToZero(), reply);
}

// A row with text leaves its key at 0, as the test then types the text and ignores the key and
// modifiers.
void MorvikTerminalViewTest::keysGoToTheDevice_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("sent");
    const int none = Qt::NoModifier;
    QTest::newRow("letter in UTF-8") << QByteArray() << 0 << none << QStringLiteral("ж") << QByteArray("\xD0\xB6");
    QTest::newRow("Enter as set") << QByteArray() << int(Qt::Key_Return) << none << QString() << QByteArray("\r\n");
    QTest::newRow("Ctrl+C") << QByteArray() << int(Qt::Key_C) << int(Qt::ControlModifier) << QString()
                            << QByteArray("\x03");
    // The expected literal is split because a hex escape takes every hex digit after it: written
    // together, the b would become part of the escape.
    QTest::newRow("Alt+b") << QByteArray() << int(Qt::Key_B) << int(Qt::AltModifier) << QString()
                           << QByteArray("\x1b"
                                         "b");
    QTest::newRow("Tab") << QByteArray() << int(Qt::Key_Tab) << none << QString() << QByteArray("\t");
    QTest::newRow("Up") << QByteArray() << int(Qt::Key_Up) << none << QString() << QByteArray("\x1b[A");
    // The sequence received first turns on cursor-key mode, in which Up changes from ESC [ A to
    // ESC O A.
    QTest::newRow("Up in cursor-key mode")
        << QByteArray("\x1b[?1h") << int(Qt::Key_Up) << none << QString() << QByteArray("\x1bOA");
    // The 5 is the modifier parameter, 1 plus 4 for Ctrl.
    QTest::newRow("Ctrl+Right") << QByteArray() << int(Qt::Key_Right) << int(Qt::ControlModifier) << QString()
                                << QByteArray("\x1b[1;5C");
    QTest::newRow("F5") << QByteArray() << int(Qt::Key_F5) << none << QString() << QByteArray("\x1b[15~");
    QTest::newRow("Delete") << QByteArray() << int(Qt::Key_Delete) << none << QString() << QByteArray("\x1b[3~");
    QTest::newRow("Backspace") << QByteArray() << int(Qt::Key_Backspace) << none << QString() << QByteArray("\x7f");
}

void MorvikTerminalViewTest::keysGoToTheDevice()
{
    QFETCH(QByteArray, before);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(QByteArray, sent);
    const SettingsFile settings(Settings("terminal"));
    PtyTerminal terminal(PtyTerminal::ByTest, settings.path);
    QVERIFY(terminal.isReady());
    if (!before.isEmpty())
        QVERIFY(terminal.receive(before));
    terminal.console->setFocus();
    // A letter such as "ж" is sent as the event's text with an unknown key; the other rows are
    // plain key clicks with modifiers.
    if (text.isEmpty())
        QTest::keyClick(terminal.console, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    else
        QTest::sendKeyEvent(QTest::Click, terminal.console, Qt::Key_unknown, text, Qt::NoModifier);
    // Keys such as Tab can move the focus in a window; here the console must still hold it after
    // each one.
    QVERIFY(terminal.console->hasFocus());
    Click(terminal.form, kSend);
    QCOMPARE(terminal.sentUpToZero(), sent);
}

void MorvikTerminalViewTest::copyPasteAndSize()
{
    const SettingsFile settings(Settings("terminal"));
    PtyTerminal terminal(PtyTerminal::ByTest, settings.path);
    QVERIFY(terminal.isReady());
    ConsolePane &console = *terminal.console;
    QVERIFY(terminal.receive("\x1b[2J\x1b[H\x1b[31mкрасный\x1b[0m text\r\nnext\x1b[6n"));
    // "next" fills four cells of the second row, so the one-based report says row 2, column 5.
    // Reading these six bytes here also keeps them out of the output checked at the end.
    QCOMPARE(terminal.far.receive(6), std::string("\x1b[2;5R"));
    // Only the first two rows are compared, and the colour sequences must leave no trace in the
    // text.
    QCOMPARE(QString::fromStdString(console.visibleTerminalText().text).section('\n', 0, 1),
             QStringLiteral("красный text\nnext"));
    // This column counts from zero, so it is 4 where the report above said 5.
    QCOMPARE(console.visibleTerminalText().cursorCol, 4);

    console.setFocus();
    console.selectAll();
    // Copy needs Shift as well, since Ctrl+C alone sends the byte 03 to the device.
    QTest::keyClick(&console, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("красный text\nnext\n")));

    QGuiApplication::clipboard()->setText(QStringLiteral("ls\nпуть"));
    QTest::keyClick(&console, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    // Turns on bracketed paste between two pastes of the same text: the first goes out bare, the
    // second between ESC [200~ and ESC [201~. In both, the line feed becomes a carriage return.
    QVERIFY(terminal.receive("\x1b[?2004h"));
    QTest::keyClick(&console, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(console.reportSizeAction()->isVisible());
    console.reportSizeAction()->trigger();
    Click(terminal.form, kSend);
    const QByteArray sent = terminal.sentUpToZero();
    const QByteArray pastes = "ls\r\xD0\xBF\xD1\x83\xD1\x82\xD1\x8C"
                              "\x1b[200~ls\r\xD0\xBF\xD1\x83\xD1\x82\xD1\x8C\x1b[201~";
    QVERIFY2(sent.startsWith(pastes), sent.toPercentEncoding().constData());
    // What follows the pastes must be exactly one stty line ending in CR LF. The numbers are
    // captured because they depend on the window's size, and only a minimum of 24 by 80 is
    // required.
    const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("^stty rows (\\d+) cols (\\d+)\r\n$"))
                                             .match(QString::fromLatin1(sent.mid(pastes.size())));
    QVERIFY2(size.hasMatch(), sent.constData());
    QVERIFY(size.captured(1).toInt() >= 24);
    QVERIFY(size.captured(2).toInt() >= 80);
}

// A read as large as a flood's is parsed on the view's own thread, and its
// answer waits for the next frame; a key pressed before that frame must not
// overtake it.
void MorvikTerminalViewTest::aFloodsAnswerGoesOutAheadOfTheNextKey()
{
    const SettingsFile settings(Settings("terminal"));
    // The test shares this clock with the window and steps it by hand, so the key can be sent
    // while the flood's frame is still pending.
    const auto frames = std::make_shared<SteppedFrameClock>();
    PtyTerminal terminal(PtyTerminal::ByTest, settings.path,
                         [&frames](TForm_Morvik::Environment &environment) { environment.frameClock = frames; });
    QVERIFY(terminal.isReady());
    terminal.console->setFocus();
    // A frame has just been painted, so the flood's waits for the next.
    terminal.console->appendReceived("start\r\n");
    terminal.console->appendReceived(PtyTerminal::lines(4000) + "\x1b[6n");
    // Straight to the console: nothing else runs before the key, not even a paint.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QCoreApplication::sendEvent(terminal.console, &key);
    frames->step(1000);
    // The flood leaves the cursor at the start of the last row, so the expected row is the
    // screen's height: 24 rows would give ESC [24;1R.
    const QByteArray answer = "\x1b[" + QByteArray::number(terminal.console->terminalScreen()->rows()) + ";1R";
    // Reads one byte more than the answer, so the x is checked along with its place: had it gone
    // first, the whole string would differ.
    QCOMPARE(terminal.far.receive(answer.size() + 1), (answer + "x").toStdString());
}

// The class is declared in this source file, so the moc output for its Q_OBJECT has to be included
// below it.
QTEST_MAIN(MorvikTerminalViewTest)
#include "MorvikTerminalViewTest.moc"
