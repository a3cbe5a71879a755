// What the connected window does with the bytes it receives: how the console
// shows them, where it scrolls, and what Clear and a reconnect leave of them.
#include "app/window/Morvik.h"
#include "testing/PrivateHome.h"
#include "testing/PtyTerminal.h"
#include "testing/WindowUnderTest.h"

#include <QScrollBar>
#include <QtTest>

using namespace Controls;

// Each test builds its own PtyTerminal, whose console starts with kFirstLine. text() gives the
// bytes the console holds and shown() the text it displays; the two differ where line breaks are
// folded or bytes are decoded.
class MorvikReceivedBytesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { UsePrivateHome(); }
    void receivedBytes_data();
    void receivedBytes();
    void aTickWithoutDataLeavesTextViewAndSelection();
    void dataBringsTheEndIntoViewAndDropsTheSelection();
    void clearEmptiesTheConsoleOnly();
    void theConsoleOutlivesAReconnect();
};

// The entries of "reads" are delivered one after another, so where a row cuts its bytes matters.
// "held" and "shown" leave out the console's first line, which the test adds itself.
void MorvikReceivedBytesTest::receivedBytes_data()
{
    QTest::addColumn<QList<QByteArray>>("reads");
    QTest::addColumn<QByteArray>("held");
    QTest::addColumn<QString>("shown");
    // The length is passed because a literal converted on its own ends at its first zero byte:
    // "AB\0CD" would become "AB".
    const auto bytes = [](const char *data, int size) { return QByteArray(data, size); };
    QByteArray cyrillic;
    // The counter is an int because an unsigned char could never exceed 0xFF and the loop would
    // not end.
    for (int b = 0xC0; b <= 0xFF; ++b)
        cyrillic += char(b);

    QTest::newRow("plain text") << QList<QByteArray>{"Hello, world"} << QByteArray("Hello, world") << "Hello, world";
    // Zero bytes are dropped and what surrounds them is joined: five bytes in, four held.
    QTest::newRow("zero inside") << QList<QByteArray>{bytes("AB\0CD", 5)} << QByteArray("ABCD") << "ABCD";
    QTest::newRow("zero first") << QList<QByteArray>{bytes("\0AB", 3)} << QByteArray("AB") << "AB";
    QTest::newRow("zeros only") << QList<QByteArray>{bytes("\0\0", 2)} << QByteArray() << "";
    QTest::newRow("CR LF in one read") << QList<QByteArray>{"one\r\ntwo"} << QByteArray("one\r\ntwo") << "one\ntwo";
    // The CR ends the line at once, and the LF that opens the next read must be taken as its other
    // half. Treated separately, they would show "one\n\ntwo".
    QTest::newRow("CR LF split across reads")
        << QList<QByteArray>{"one\r", "\ntwo"} << QByteArray("one\r\ntwo") << "one\ntwo";
    QTest::newRow("lone LF") << QList<QByteArray>{"one\ntwo"} << QByteArray("one\ntwo") << "one\ntwo";
    QTest::newRow("lone CR") << QList<QByteArray>{"one\rtwo"} << QByteArray("one\rtwo") << "one\ntwo";
    // In this order the two do not pair, so an empty line stands between the words.
    QTest::newRow("LF CR is two breaks") << QList<QByteArray>{"one\n\rtwo"} << QByteArray("one\n\rtwo") << "one\n\ntwo";
    QTest::newRow("C0 to FF") << QList<QByteArray>{cyrillic} << cyrillic
                              << "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюя";
    // The literals are split after \x07 because "c" is a hex digit: "\x07c" would be read as the
    // single escape \x7c.
    QTest::newRow("other control bytes as they are")
        << QList<QByteArray>{"a\tb\x07"
                             "c\x1b"}
        << QByteArray("a\tb\x07"
                      "c\x1b")
        << QStringLiteral("a\tb") + QChar(0x07) + QStringLiteral("c") + QChar(0x1B);
    // The second read adds just its own two bytes; a leftover from the longer one would show as
    // "xyCDEFGH".
    QTest::newRow("a short read after a long one")
        << QList<QByteArray>{"ABCDEFGH", "xy"} << QByteArray("ABCDEFGHxy") << "ABCDEFGHxy";
    // The zero byte vanishes, leaving "12\r" and then "\r\n". The first CR is a break by itself
    // and the second pairs with the LF, so two breaks come before the 3.
    QTest::newRow("each read on from where the last ended")
        << QList<QByteArray>{"1", bytes("\0", 1), "2\r", "\r\n", "3"} << QByteArray("12\r\r\n3") << "12\n\n3";
}

void MorvikReceivedBytesTest::receivedBytes()
{
    QFETCH(QList<QByteArray>, reads);
    QFETCH(QByteArray, held);
    QFETCH(QString, shown);
    PtyTerminal terminal;
    QVERIFY(terminal.isReady());
    QCOMPARE(terminal.console->text(), kFirstLine);

    for (const QByteArray &read : reads)
        QVERIFY(terminal.receive(read));
    // The held bytes keep CR and LF exactly as sent; the folding into single breaks appears in the
    // displayed text alone.
    QCOMPARE(terminal.console->text(), kFirstLine + held);
    QCOMPARE(terminal.shown(), QStringLiteral("Окно для вывода данных.\n") + shown);
}

void MorvikReceivedBytesTest::aTickWithoutDataLeavesTextViewAndSelection()
{
    PtyTerminal terminal;
    QVERIFY(terminal.isReady());
    ConsolePane *console = terminal.console;
    QVERIFY(terminal.receive(terminal.lines(300)));
    // Halfway down, a jump to either end would change the first visible offset.
    console->verticalScrollBar()->setValue(console->verticalScrollBar()->maximum() / 2);
    console->setSelection(500, 40);
    const QByteArray text = console->text();
    const qsizetype top = console->firstVisibleOffset();
    // Makes sure the 300 lines overflow the view; without that the scroll checks below would prove
    // nothing.
    QVERIFY(top > 0 && !console->isEndVisible());

    // Nothing at all and three zero bytes must act alike: the zeros are received but leave nothing
    // to append.
    for (const QByteArray &nothing : {QByteArray(), QByteArray(3, '\0')}) {
        QVERIFY(terminal.receive(nothing));
        QCOMPARE(console->text(), text);
        QCOMPARE(console->firstVisibleOffset(), top);
        QCOMPARE(console->selectionStart(), qsizetype(500));
        QCOMPARE(console->selectionLength(), qsizetype(40));
    }
}

void MorvikReceivedBytesTest::dataBringsTheEndIntoViewAndDropsTheSelection()
{
    PtyTerminal terminal;
    QVERIFY(terminal.isReady());
    ConsolePane *console = terminal.console;
    QVERIFY(terminal.receive(terminal.lines(300)));
    QVERIFY(console->isEndVisible());
    // Undoes the scroll to the end that the first arrival caused, so the next one has something to
    // bring back.
    console->verticalScrollBar()->setValue(0);
    console->setSelection(10, 20);
    QVERIFY(!console->isEndVisible());

    QVERIFY(terminal.receive("more"));
    QVERIFY(console->isEndVisible());
    QCOMPARE(console->selectionLength(), qsizetype(0));
    // The 300 lines end in CR LF, so the new bytes begin a line of their own.
    QVERIFY(console->text().endsWith("\r\nmore"));
}

void MorvikReceivedBytesTest::clearEmptiesTheConsoleOnly()
{
    PtyTerminal terminal;
    QVERIFY(terminal.isReady());
    terminal.field->setText("12");
    Click(terminal.form, kClear);
    // Clear removes the opening line too and does not write it again, as the exact match after the
    // next receive confirms.
    QCOMPARE(terminal.console->text(), QByteArray());
    QCOMPARE(terminal.field->text(), QStringLiteral("12"));
    QVERIFY(ConnectSpent(terminal.form));

    QVERIFY(terminal.receive("X\r\n"));
    QCOMPARE(terminal.console->text(), QByteArray("X\r\n"));
    Click(terminal.form, kClear);
    // A second Clear meets an already empty console and must leave it empty, with the view at
    // offset 0.
    Click(terminal.form, kClear);
    QCOMPARE(terminal.console->text(), QByteArray());
    QCOMPARE(terminal.console->firstVisibleOffset(), qsizetype(0));
}

void MorvikReceivedBytesTest::theConsoleOutlivesAReconnect()
{
    PtyTerminal terminal;
    QVERIFY(terminal.isReady());
    QVERIFY(terminal.receive("abc"));
    Click(terminal.form, kDisconnect);
    Click(terminal.form, kConnect);
    QVERIFY(ConnectSpent(terminal.form));
    // An exact match: reconnecting neither clears the console nor writes the opening line a second
    // time.
    QCOMPARE(terminal.console->text(), kFirstLine + "abc");
}

QTEST_MAIN(MorvikReceivedBytesTest)
#include "MorvikReceivedBytesTest.moc"
