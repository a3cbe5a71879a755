// What the connected window sends: the keys typed into the entry field, Send
// and the keypad, and nothing while disconnected.
#include "app/window/Morvik.h"
#include "testing/PrivateHome.h"
#include "testing/PtyTerminal.h"
#include "testing/WindowUnderTest.h"

#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QtTest>

#include <cstdlib>

using namespace Controls;

// Drives the terminal window over a pseudo-terminal and checks which bytes reach the far end and
// what the entry field and the console then show. The table from typedKeys_data feeds typedKeys
// one row at a time; the remaining tests cover Tab, committed and pasted text, Send, the keypad
// and the disconnected window. Each test builds its own PtyTerminal, so field and console start
// afresh, while the clipboard is shared and is set by the tests that depend on it. Reading relies
// on Send: its zero byte ends what sentUpToZero returns, so a test clicks Send before it reads.
class MorvikTypedKeysTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this once before the first test, so the private home is in place before a
    // window is built.
    void initTestCase() { UsePrivateHome(); }
    void typedKeys_data();
    void typedKeys();
    void tabSendsNothingAndMovesOn();
    void committedTextGoesThroughTheKeyHandler();
    void pastedTextSendsNothingAndStaysUntilTheNextKey();
    void sendSendsOneZeroByteAndShowsTheStart();
    void keypadOneAppendsAndShowsTheStart();
    void typingWhileDisconnectedSendsNothing();
};

// A row gives the field's text with its anchor and caret, the key, the bytes expected at the far
// end, and the field afterwards. A sent key replaces the old text with one space and puts the
// caret before it; a digit or comma is then typed in front of that space. So "12" plus 5 sends "5"
// and leaves "5 " with the caret at 1, while a letter leaves just " " with the caret at 0.
void MorvikTypedKeysTest::typedKeys_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("anchorAfter");
    QTest::addColumn<int>("caretAfter");
    // Takes keys and modifiers as int so that the streamed types match the int columns; QtTest
    // insists that each value has its column's type. The order of the values must follow the
    // addColumn calls.
    const auto row = [](const char *name, const QString &before, int anchor, int caret, int key, int modifiers,
                        const QString &text, const QByteArray &sent, const QString &after, int anchorAfter,
                        int caretAfter) {
        QTest::newRow(name) << before << anchor << caret << key << modifiers << text << sent << after << anchorAfter
                            << caretAfter;
    };
    const int none = Qt::NoModifier;
    const int ctrl = Qt::ControlModifier;
    const int shift = Qt::ShiftModifier;
    // Left empty, it makes typedKeys use keyClick, which derives the text from the key code. Rows
    // that need a character the key code does not give, such as "A" or "ж", carry their own text.
    const QString byKey; // the text QTest gives the key

    row("digit into 12", "12", 2, 2, Qt::Key_5, none, byKey, "5", "5 ", 1, 1);
    row("letter", "5 ", 1, 1, Qt::Key_A, none, byKey, "a", " ", 0, 0);
    row("comma", "5 ", 1, 1, Qt::Key_Comma, none, byKey, ",", ", ", 1, 1);
    row("full stop", ", ", 1, 1, Qt::Key_Period, none, byKey, ".", " ", 0, 0);
    row("space", "12", 2, 2, Qt::Key_Space, none, byKey, " ", " ", 0, 0);
    row("capital letter", "12", 2, 2, Qt::Key_A, Qt::ShiftModifier, "A", "A", " ", 0, 0);
    row("keypad digit", "12", 2, 2, Qt::Key_7, Qt::KeypadModifier, byKey, "7", "7 ", 1, 1);
    row("Enter", "12", 2, 2, Qt::Key_Return, none, byKey, "\r", " ", 0, 0);
    row("keypad Enter", "12", 2, 2, Qt::Key_Enter, Qt::KeypadModifier, byKey, "\r", " ", 0, 0);
    row("Backspace does not delete", "12", 2, 2, Qt::Key_Backspace, none, byKey, "\b", " ", 0, 0);
    row("Escape", "12", 2, 2, Qt::Key_Escape, none, byKey, "\x1b", " ", 0, 0);
    // With Ctrl, a letter sends the low five bits of its code: A is 0x41 and gives 0x01, V is 0x56
    // and gives 0x16. The field's own shortcuts must not act, so these rows also depend on the
    // clipboard check in typedKeys.
    row("Ctrl+A does not select", "12", 2, 2, Qt::Key_A, ctrl, byKey, "\x01", " ", 0, 0);
    row("Ctrl+C does not copy", "12", 0, 2, Qt::Key_C, ctrl, byKey, "\x03", " ", 0, 0);
    row("Ctrl+V does not paste", "12", 2, 2, Qt::Key_V, ctrl, byKey, "\x16", " ", 0, 0);
    row("Ctrl+X does not cut", "12", 0, 2, Qt::Key_X, ctrl, byKey, "\x18", " ", 0, 0);
    row("Ctrl+Z does not undo", "12", 2, 2, Qt::Key_Z, ctrl, byKey, "\x1a", " ", 0, 0);
    row("Ctrl+Shift+Z", "12", 2, 2, Qt::Key_Z, ctrl | Qt::ShiftModifier, byKey, "\x1a", " ", 0, 0);
    // Ctrl with a digit has no control code here, so nothing is sent and the field keeps its text
    // and caret.
    row("Ctrl with a digit sends nothing", "12", 2, 2, Qt::Key_1, ctrl, byKey, "", "12", 2, 2);
    row("Ctrl+2 without Shift sends nothing", "12", 2, 2, Qt::Key_2, ctrl, byKey, "", "12", 2, 2);
    row("Ctrl+[", "12", 2, 2, Qt::Key_BracketLeft, ctrl, byKey, "\x1b", " ", 0, 0);
    row("Ctrl+\\", "12", 2, 2, Qt::Key_Backslash, ctrl, byKey, "\x1c", " ", 0, 0);
    row("Ctrl+]", "12", 2, 2, Qt::Key_BracketRight, ctrl, byKey, "\x1d", " ", 0, 0);
    // Built by length, because a QByteArray made from the literal "\0" would end at its first zero
    // and be empty. The key's own zero is also why typedKeys reads more than once for this row.
    row("Ctrl+@ as Send does", "12", 2, 2, Qt::Key_At, ctrl | shift, byKey, QByteArray(1, '\0'), " ", 0, 0);
    row("Ctrl+^", "12", 2, 2, Qt::Key_AsciiCircum, ctrl | shift, byKey, "\x1e", " ", 0, 0);
    row("Ctrl+_", "12", 2, 2, Qt::Key_Underscore, ctrl | shift, byKey, "\x1f", " ", 0, 0);
    row("Ctrl+Enter", "12", 2, 2, Qt::Key_Return, ctrl, byKey, "\n", " ", 0, 0);
    row("Ctrl+keypad Enter", "12", 2, 2, Qt::Key_Enter, ctrl | Qt::KeypadModifier, byKey, "\n", " ", 0, 0);
    row("Ctrl+Backspace", "12", 2, 2, Qt::Key_Backspace, ctrl, byKey, "\x7f", " ", 0, 0);
    row("Alt with a letter types nothing", "12", 2, 2, Qt::Key_A, Qt::AltModifier, byKey, "", "12", 2, 2);
    row("Alt with a digit types nothing", "12", 2, 2, Qt::Key_5, Qt::AltModifier, byKey, "", "12", 2, 2);
    row("Alt with Enter", "12", 2, 2, Qt::Key_Return, Qt::AltModifier, byKey, "", "12", 2, 2);
    // Ctrl and Alt together carry the character a layout produces, so the text "@" is sent, unlike
    // the rows with Alt alone.
    row("AltGr as Ctrl+Alt types its character", "12", 2, 2, Qt::Key_Q, ctrl | Qt::AltModifier, "@", "@", " ", 0, 0);
    // A field already holding a single space keeps its caret and selection when the digit arrives.
    // The same 7 therefore gives "7 " from caret 0, " 7" from caret 1, and "7" when the space is
    // selected and replaced.
    row("caret at the start of the space", " ", 0, 0, Qt::Key_7, none, byKey, "7", "7 ", 1, 1);
    row("caret after the space", " ", 1, 1, Qt::Key_7, none, byKey, "7", " 7", 2, 2);
    row("space selected", " ", 0, 1, Qt::Key_7, none, byKey, "7", "7", 1, 1);
    // Characters leave as single bytes of code page 1251, so "ж" becomes 0xE6. What that page
    // lacks becomes one "?", even the character beyond 16 bits, which takes two QChars.
    row("Cyrillic letter", "12", 2, 2, 0x416, none, "ж", "\xE6", " ", 0, 0);
    row("capital Yo", "12", 2, 2, 0x401, Qt::ShiftModifier, "Ё", "\xA8", " ", 0, 0);
    row("euro sign", "12", 2, 2, Qt::Key_unknown, none, "€", "\x88", " ", 0, 0);
    row("letter code page 1251 lacks", "12", 2, 2, Qt::Key_Udiaeresis, none, "ü", "?", " ", 0, 0);
    row("character beyond 16 bits", "12", 2, 2, Qt::Key_unknown, none, "\U0001F600", "?", " ", 0, 0);
    // Movement and Delete stay editing keys: they act on the field as usual and send nothing.
    row("Left", "12", 2, 2, Qt::Key_Left, none, byKey, "", "12", 1, 1);
    row("Shift+Left", "12", 2, 2, Qt::Key_Left, Qt::ShiftModifier, byKey, "", "12", 2, 1);
    row("Delete", "12", 0, 0, Qt::Key_Delete, none, byKey, "", "2", 0, 0);
    row("Home", "12", 2, 2, Qt::Key_Home, none, byKey, "", "12", 0, 0);
    row("End", "12", 0, 0, Qt::Key_End, none, byKey, "", "12", 2, 2);
    row("F1", "12", 2, 2, Qt::Key_F1, none, byKey, "", "12", 2, 2);
}

void MorvikTypedKeysTest::typedKeys()
{
    QFETCH(QString, before);
    QFETCH(int, anchor);
    QFETCH(int, caret);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(QByteArray, sent);
    QFETCH(QString, after);
    QFETCH(int, anchorAfter);
    QFETCH(int, caretAfter);
    PtyTerminal terminal;
    QVERIFY(terminal.isReady());
    QLineEdit *field = terminal.field;
    field->setFocus();
    // A known clipboard text lets the check below catch a Ctrl+C or Ctrl+X that copied the
    // selection.
    QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
    terminal.setField(before, anchor, caret);

    const auto mods = Qt::KeyboardModifiers(modifiers);
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key(key), mods);
    else
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key(key), text, mods);

    QCOMPARE(field->text(), after);
    QCOMPARE(field->cursorPosition(), caretAfter);
    // The anchor is checked through its distance from the caret: Shift+Left goes from 2 to 1, so
    // one character must be selected.
    QCOMPARE(field->selectionLength(), std::abs(caretAfter - anchorAfter));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("clip"));
    QVERIFY(field->hasFocus());
    // Send comes after the field checks because it resets the field to a single space itself.
    Click(terminal.form, kSend);
    // Each zero the key sent comes before the one Send ends with.
    QByteArray sentByKey = terminal.sentUpToZero();
    // For Ctrl+@ the first read stops at the key's own zero and returns nothing; one pass puts
    // that zero back and reads on to Send's, giving one zero byte. Rows without a zero skip the
    // loop.
    for (qsizetype zero = 0; zero < sent.count('\0'); ++zero)
        sentByKey.append('\0').append(terminal.sentUpToZero());
    QCOMPARE(sentByKey, sent);
    // The typed character is not echoed into the console.
    QCOMPARE(terminal.console->text(), kFirstLine);
}

void MorvikTypedKeysTest::tabSendsNothingAndMovesOn()
{
    PtyTerminal terminal;
    QVERIFY(terminal.isReady());
    terminal.field->setFocus();
    terminal.setField("12", 2, 2);
    QTest::keyClick(terminal.field, Qt::Key_Tab);
    QVERIFY(!terminal.field->hasFocus());
    QCOMPARE(terminal.field->text(), QStringLiteral("12"));

    // Entered again by keyboard, the field has its whole text selected.
    terminal.setField(" ", 0, 0);
    // Shift+Tab goes to whichever widget Tab reached, so the test need not know which one follows
    // the field.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    QVERIFY(terminal.field->hasFocus());
    QCOMPARE(terminal.field->selectedText(), QStringLiteral(" "));
    // The 7 replaces the selected space instead of going in front of it, hence "7" and not "7 ".
    QTest::keyClick(terminal.field, Qt::Key_7);
    QCOMPARE(terminal.field->text(), QStringLiteral("7"));
    Click(terminal.form, kSend);
    // Only the 7 arrives, so neither Tab nor Shift+Tab sent a byte.
    QCOMPARE(terminal.sentUpToZero(), QByteArray("7"));
}

void MorvikTypedKeysTest::committedTextGoesThroughTheKeyHandler()
{
    PtyTerminal terminal;
    QVERIFY(terminal.isReady());
    terminal.field->setFocus();
    terminal.setField("12", 2, 2);
    // Text still being composed must send nothing; otherwise a second 0xE6 would precede the
    // expected bytes.
    QInputMethodEvent composing(QStringLiteral("ж"), {});
    QCoreApplication::sendEvent(terminal.field, &composing);
    QInputMethodEvent committed;
    committed.setCommitString(QStringLiteral("ж7"));
    QCoreApplication::sendEvent(terminal.field, &committed);
    // The commit is handled a character at a time: "ж" clears the field to a space, then 7 goes in
    // front of it.
    QCOMPARE(terminal.field->text(), QStringLiteral("7 "));
    QCOMPARE(terminal.field->cursorPosition(), 1);
    Click(terminal.form, kSend);
    // The literal is split because "\xE67" would read the 7 as another hex digit of the escape.
    QCOMPARE(terminal.sentUpToZero(), QByteArray("\xE6"
                                                 "7"));
}

void MorvikTypedKeysTest::pastedTextSendsNothingAndStaysUntilTheNextKey()
{
    PtyTerminal terminal;
    QVERIFY(terminal.isReady());
    terminal.field->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("a.b"));
    terminal.setField(" ", 1, 1);
    // Calling paste directly bypasses the key handler, so the text lands after the space and stays
    // unsent. The next key clears it as it would typed text, and only "3" goes out.
    terminal.field->paste();
    QCOMPARE(terminal.field->text(), QStringLiteral(" a.b"));
    QTest::keyClick(terminal.field, Qt::Key_3);
    QCOMPARE(terminal.field->text(), QStringLiteral("3 "));
    Click(terminal.form, kSend);
    QCOMPARE(terminal.sentUpToZero(), QByteArray("3"));
}

void MorvikTypedKeysTest::sendSendsOneZeroByteAndShowsTheStart()
{
    PtyTerminal terminal;
    QVERIFY(terminal.isReady());
    ConsolePane *console = terminal.console;
    QVERIFY(terminal.receive(terminal.lines(300)));
    // A selection away from the start gives Send a caret and a selection to reset, while the text
    // saved next must survive.
    console->setSelection(100, 10);
    const QByteArray text = console->text();
    terminal.setField("12", 2, 2);

    Click(terminal.form, kSend);
    QCOMPARE(terminal.sentUpToZero(), QByteArray());
    // The second click starts from the lone space the first one left; the field's content is not
    // sent either time.
    Click(terminal.form, kSend);
    QCOMPARE(terminal.sentUpToZero(), QByteArray());
    QCOMPARE(console->text(), text);
    QCOMPARE(console->firstVisibleOffset(), qsizetype(0));
    QCOMPARE(console->caretPosition(), qsizetype(0));
    QCOMPARE(console->selectionLength(), qsizetype(0));
    QCOMPARE(terminal.field->text(), QStringLiteral(" "));
}

void MorvikTypedKeysTest::keypadOneAppendsAndShowsTheStart()
{
    PtyTerminal terminal;
    QVERIFY(terminal.isReady());
    Click(terminal.form, kClear);
    for (int press = 0; press < 3; ++press)
        Click(terminal.form, kKeypad[1]);
    QCOMPARE(terminal.console->text(), QByteArray("111"));

    QVERIFY(terminal.receive(terminal.lines(300)));
    // The end must be in view first, so that finding offset 0 at the top after the click shows
    // that the key moved the view.
    QVERIFY(terminal.console->isEndVisible());
    Click(terminal.form, kKeypad[1]);
    QVERIFY(terminal.console->text().endsWith("\r\n1"));
    QCOMPARE(terminal.console->firstVisibleOffset(), qsizetype(0));
    // Keys 0, 2 and 9 add nothing to the console, unlike key 1.
    for (const auto other : {kKeypad[0], kKeypad[2], kKeypad[9]})
        Click(terminal.form, other);
    QVERIFY(terminal.console->text().endsWith("\r\n1"));
    Click(terminal.form, kSend);
    // Nothing precedes Send's zero, so the keypad clicks wrote only to the console and not to the
    // port.
    QCOMPARE(terminal.sentUpToZero(), QByteArray());
}

void MorvikTypedKeysTest::typingWhileDisconnectedSendsNothing()
{
    PtyTerminal terminal;
    QVERIFY(terminal.isReady());
    Click(terminal.form, kDisconnect);
    QVERIFY(terminal.field->isReadOnly());
    terminal.field->setFocus();
    for (const Qt::Key key : {Qt::Key_5, Qt::Key_A, Qt::Key_Return}) {
        // Refilled for each key, since the one before left a single space. Even 5 leaves only that
        // space here, where a connected window would show "5 ".
        terminal.setField("12", 2, 2);
        QTest::keyClick(terminal.field, key);
        QCOMPARE(terminal.field->text(), QStringLiteral(" "));
    }
    terminal.setField("12", 2, 2);
    Click(terminal.form, kSend);
    QCOMPARE(terminal.field->text(), QStringLiteral(" "));

    // Connecting again gives a port to read from: an empty result shows that the keys typed while
    // disconnected were not kept and sent later.
    Click(terminal.form, kConnect);
    QVERIFY(ConnectSpent(terminal.form));
    Click(terminal.form, kSend);
    QCOMPARE(terminal.sentUpToZero(), QByteArray());
}

QTEST_MAIN(MorvikTypedKeysTest)
#include "MorvikTypedKeysTest.moc"
