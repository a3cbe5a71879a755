// The encoding and what Enter sends, as the settings file gives them: the
// bytes typed keys send, and a console that keeps every byte received while
// its encoding changes.
#include "app/window/Morvik.h"
#include "terminal/text/EncodedText.h"
#include "testing/PrivateHome.h"
#include "testing/PtyTerminal.h"
#include "testing/SettingsFile.h"
#include "testing/WindowUnderTest.h"

#include <QInputMethodEvent>
#include <QLineEdit>
#include <QtTest>

using namespace Controls;

namespace {

// Everything but the encoding keeps its default.
ConsoleOptions WithEncoding(TextEncoding encoding)
{
    ConsoleOptions options;
    options.encoding = encoding;
    return options;
}

// Bytes read in the encoding, as copy gives them.
QString ReadAs(TextEncoding encoding, const QByteArray &bytes)
{
    // One UTF-16 unit per byte is room enough: "€" takes three bytes in UTF-8 and gives one unit,
    // and a four-byte character gives two. The text is then cut to the count ToCopiedText returns,
    // which also drops the part never written.
    QString text(bytes.size(), Qt::Uninitialized);
    text.truncate(qsizetype(ToCopiedText(encoding, bytes.constData(), std::size_t(bytes.size()),
                                         reinterpret_cast<char16_t *>(text.data()))));
    return text;
}

// The history read in the encoding, the greeting before it, the program's own
// text, read right whatever the encoding.
QString ReadAfterTheGreeting(TextEncoding encoding, const QByteArray &held)
{
    // `held` has to begin with kFirstLine, since the split is made at its length.
    return ReadAs(TextEncoding::Cp1251, kFirstLine) + ReadAs(encoding, held.mid(kFirstLine.size()));
}

} // namespace

// typedKeys and committedTextGoesOutInTheEncoding look at the bytes sent to the far end. The last
// test looks at the receiving side, where it keeps its own copy of the bytes in `held` and
// compares both the console's raw bytes and its shown text with it after each change.
class MorvikEncodingTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { UsePrivateHome(); }
    void typedKeys_data();
    void typedKeys();
    void committedTextGoesOutInTheEncoding();
    void switchingTheEncodingMidStreamKeepsEveryByte();
};

void MorvikEncodingTest::typedKeys_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QString>("after");
    const QByteArray utf8 = "[console]\nencoding=utf-8\n";
    const QByteArray koi8r = "[console]\nencoding=koi8-r\n";
    const QByteArray cp866 = "[console]\nencoding=cp866\n";
    const QByteArray lf = "[console]\nenterSends=lf\n";
    const QByteArray crLf = "[console]\nenterSends=crlf\nencoding=utf-8\n";
    const int none = Qt::NoModifier;
    // Left empty, it tells typedKeys to make the text from the key code instead of passing one.
    const QString byKey;
    const auto row = [](const char *name, const QByteArray &config, int key, int modifiers, const QString &text,
                        const QByteArray &sent, const QString &after) {
        QTest::newRow(name) << config << key << modifiers << text << sent << after;
    };

    // The key code of a Cyrillic letter is the Unicode number of its capital: 0x42F is "Я".
    row("UTF-8: a Cyrillic letter sends two bytes", utf8, 0x42F, Qt::ShiftModifier, "Я", "\xD0\xAF", " ");
    row("UTF-8: a Latin letter", utf8, Qt::Key_A, none, byKey, "a", " ");
    row("UTF-8: the euro sign", utf8, Qt::Key_unknown, none, "€", "\xE2\x82\xAC", " ");
    // The text is a surrogate pair in a single event. The halves must be encoded together to give
    // these four bytes.
    row("UTF-8: beyond 16 bits", utf8, Qt::Key_unknown, none, "\U0001F600", "\xF0\x9F\x98\x80", " ");
    // The digit is sent and also stays before the space, whereas the other keys here leave the
    // space alone.
    row("UTF-8: a digit stays in the field", utf8, Qt::Key_5, none, byKey, "5", "5 ");
    row("UTF-8: Enter as ever", utf8, Qt::Key_Return, none, byKey, "\r", " ");
    row("KOI8-R: a Cyrillic letter", koi8r, 0x42F, Qt::ShiftModifier, "Я", "\xF1", " ");
    // A letter missing from the encoding goes out as one question mark, so it is not lost without
    // a trace.
    row("KOI8-R: a letter it lacks", koi8r, Qt::Key_unknown, none, "é", "?", " ");
    // F1 is "ё" here and "Я" in the KOI8-R row above, so mixing up the two tables would show.
    row("CP866: yo", cp866, 0x401, none, "ё", "\xF1", " ");
    row("CP866: the euro sign it lacks", cp866, Qt::Key_unknown, none, "€", "?", " ");
    row("Enter sends LF", lf, Qt::Key_Return, none, byKey, "\n", " ");
    row("Enter sends CR LF", crLf, Qt::Key_Return, none, byKey, "\r\n", " ");
    row("keypad Enter sends CR LF", crLf, Qt::Key_Enter, Qt::KeypadModifier, byKey, "\r\n", " ");
    // Ctrl+Enter does not follow the setting: LF goes out even with CR LF chosen for Enter.
    row("Ctrl+Enter still sends LF", crLf, Qt::Key_Return, Qt::ControlModifier, byKey, "\n", " ");
    row("a letter with CR LF for Enter", crLf, 0x436, none, "ж", "\xD0\xB6", " ");
}

void MorvikEncodingTest::typedKeys()
{
    QFETCH(QByteArray, config);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(QByteArray, sent);
    QFETCH(QString, after);
    // The file is written before the window reads it and, being declared first, outlives the
    // window.
    const SettingsFile settings(config);
    PtyTerminal terminal(PtyTerminal::ByTest, settings.path);
    QVERIFY(terminal.isReady());
    terminal.field->setFocus();
    // The field starts with text that was never typed. `sent` holds no "12", so it must not go
    // out, and `after` shows that the key cleared it.
    terminal.setField("12", 2, 2);
    const auto mods = Qt::KeyboardModifiers(modifiers);
    // keyClick derives the text from the key, "a" for Key_A. Letters outside ASCII need theirs
    // given.
    if (text.isEmpty())
        QTest::keyClick(terminal.field, Qt::Key(key), mods);
    else
        QTest::sendKeyEvent(QTest::Click, terminal.field, Qt::Key(key), text, mods);
    QCOMPARE(terminal.field->text(), after);
    // The bytes are read only after this click, so `sent` covers what the key and the click put
    // out together.
    Click(terminal.form, kSend);
    QCOMPARE(terminal.sentUpToZero(), sent);
}

void MorvikEncodingTest::committedTextGoesOutInTheEncoding()
{
    const SettingsFile settings("[console]\nencoding=utf-8\n");
    PtyTerminal terminal(PtyTerminal::ByTest, settings.path);
    QVERIFY(terminal.isReady());
    terminal.field->setFocus();
    QInputMethodEvent committed;
    // One event commits three characters at once: two bytes, one byte and two bytes in UTF-8.
    // Unlike a typed digit, the 7 does not stay in the field.
    committed.setCommitString(QStringLiteral("ж7Ё"));
    QCoreApplication::sendEvent(terminal.field, &committed);
    QCOMPARE(terminal.field->text(), QStringLiteral(" "));
    Click(terminal.form, kSend);
    // Split after B6 because the 7 is a hex digit and would be taken into the escape.
    QCOMPARE(terminal.sentUpToZero(), QByteArray("\xD0\xB6"
                                                 "7\xD0\x81"));
}

// Code page 1251, then UTF-8 whose letters reads cut in two, with malformed
// and cut-off bytes, then KOI8-R: the console holds every byte as it came and
// shows all of them in the encoding of the moment, still following the end.
void MorvikEncodingTest::switchingTheEncodingMidStreamKeepsEveryByte()
{
    PtyTerminal terminal;
    QVERIFY(terminal.isReady());
    ConsolePane *console = terminal.console;
    // The last six bytes are "Привет" in code page 1251. The greeting is the window's own text, so
    // it counts as held but is left out of what the far end sends.
    QByteArray held = kFirstLine + terminal.lines(100) + "\xCF\xF0\xE8\xE2\xE5\xF2\r\n";
    QVERIFY(terminal.receive(held.mid(kFirstLine.size())));

    console->setOptions(WithEncoding(TextEncoding::Utf8));
    // "Привет" with cuts inside "р" (D1 | 80) and "в" (D0 | B2). The last read has a continuation
    // byte with no lead, then a lead byte cut off by the line end.
    const QList<QByteArray> reads = {"\xD0\x9F\xD1", "\x80\xD0\xB8\xD0", "\xB2\xD0\xB5\xD1\x82\r\n", "\x80\xD0\r\n"};
    for (const QByteArray &read : reads) {
        QVERIFY(terminal.receive(read));
        held += read;
        // Checked after each read, so a byte held back while its letter is incomplete would show
        // at once.
        QCOMPARE(console->text(), held);
        QVERIFY(console->isEndVisible());
    }
    // None of the six code page 1251 bytes is followed by a continuation byte, so each becomes one
    // replacement character. The stray 80 and the cut-off D0 give the last two.
    QVERIFY(terminal.shown().endsWith(QStringLiteral("\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\n"
                                                     "Привет\n\uFFFD\uFFFD\n")));
    QCOMPARE(terminal.shown(), ReadAfterTheGreeting(TextEncoding::Utf8, held));

    console->setOptions(WithEncoding(TextEncoding::Koi8r));
    QVERIFY(console->isEndVisible());
    // "Привет" once more, now in KOI8-R. The read before ended its line, so the word starts a new
    // one.
    QVERIFY(terminal.receive("\xF0\xD2\xC9\xD7\xC5\xD4"));
    held += "\xF0\xD2\xC9\xD7\xC5\xD4";
    QCOMPARE(console->text(), held);
    QVERIFY(terminal.shown().endsWith(QStringLiteral("\nПривет")));
    QCOMPARE(terminal.shown(), ReadAfterTheGreeting(TextEncoding::Koi8r, held));

    // Going back makes the first "Привет" readable again, which works only if the switches reread
    // the stored bytes and never rewrote them.
    console->setOptions(WithEncoding(TextEncoding::Cp1251));
    QCOMPARE(console->text(), held);
    QVERIFY(terminal.shown().startsWith(QStringLiteral("Окно для вывода данных.\n")));
    QVERIFY(terminal.shown().contains(QStringLiteral("\nПривет\n")));
    QVERIFY(console->isEndVisible());
}

QTEST_MAIN(MorvikEncodingTest)
#include "MorvikEncodingTest.moc"
