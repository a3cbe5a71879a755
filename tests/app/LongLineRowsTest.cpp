#include "app/console/ConsolePane.h"
#include "terminal/text/EncodedText.h"
#include "testing/PrivateHome.h"

#include <QFontMetrics>
#include <QTextLayout>
#include <QtTest>

namespace {

// Where the rows of one line begin, in bytes, when the whole line is laid out
// at once, as the pane lays out its text: unshaped, wrapped at words or anywhere.
QList<qsizetype> WholeLineRows(const QByteArray &line, TextEncoding encoding, const QFont &paneFont, int width)
{
    QString glyphs(line.size(), Qt::Uninitialized);
    std::vector<std::uint32_t> byteOf(std::size_t(line.size()) + 1);
    glyphs.truncate(qsizetype(ToViewGlyphs(encoding, line.constData(), std::size_t(line.size()),
                                           reinterpret_cast<char16_t *>(glyphs.data()), byteOf.data())));
    QFont font = paneFont;
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
    QTextLayout layout(glyphs, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTabStopDistance(8 * QFontMetrics(font).horizontalAdvance(QLatin1Char(' ')));
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine())
        row.setLineWidth(width);
    layout.endLayout();
    QList<qsizetype> starts;
    for (int i = 0; i < layout.lineCount(); ++i)
        starts << qsizetype(byteOf[std::size_t(layout.lineAt(i).textStart())]);
    return starts;
}

// Where the rows of the line at the pane's top begin, found by moving down
// a row at a time from the top.
QList<qsizetype> ShownRows(ConsolePane &pane, qsizetype lineSize)
{
    QList<qsizetype> shown;
    for (;;) {
        const qsizetype top = pane.firstVisibleOffset();
        if (top >= lineSize || (!shown.isEmpty() && top == shown.last()))
            return shown;
        shown << top;
        QTest::keyClick(&pane, Qt::Key_Down);
    }
}

QByteArray Utf8Times(const char *text, int times)
{
    return QByteArray(text).repeated(times);
}

QByteArray NumberedFields(qsizetype size)
{
    QByteArray line;
    for (int i = 0; line.size() < size; ++i)
        line += QByteArray::number(i).rightJustified(5, '0') + ';';
    return line.left(size);
}

} // namespace

// A line longer than the pieces it is laid out in wraps as one line: its rows
// break where the width or a space breaks them, across every piece, and in
// UTF-8 a character that a piece's end cuts in two shows whole.
class LongLineRowsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { UsePrivateHome(); }
    void rowsMatchAWholeLineLayout_data()
    {
        QTest::addColumn<QByteArray>("line");
        // 0: the line is written whole; else it arrives in reads of this many bytes.
        QTest::addColumn<int>("read");
        QTest::addColumn<TextEncoding>("encoding");
        const auto cp1251 = TextEncoding::Cp1251;
        const auto utf8 = TextEncoding::Utf8;
        QTest::newRow("4,096 x, then E") << QByteArray(4096, 'x') + "E" << 0 << cp1251;
        QTest::newRow("4,095 x, then E") << QByteArray(4095, 'x') + "E" << 0 << cp1251;
        QTest::newRow("24,000 bytes of numbered fields") << NumberedFields(24000) << 0 << cp1251;
        QTest::newRow("numbered fields in reads of 1,000") << NumberedFields(24000) << 1000 << cp1251;
        QTest::newRow("numbered fields in reads of 4,093") << NumberedFields(24000) << 4093 << cp1251;
        QTest::newRow("words across three pieces") << QByteArray("word, ").repeated(2000) << 0 << cp1251;
        QTest::newRow("tabs and spaces") << QByteArray("ab\tcd efg\t").repeated(1500) << 0 << cp1251;
        // Each cut at a multiple of 4,096 bytes falls inside a letter.
        QTest::newRow("UTF-8 words") << "x" + Utf8Times("слово, ", 1500) << 0 << utf8;
        QTest::newRow("UTF-8 words in reads of 4,093") << "x" + Utf8Times("слово, ", 1500) << 4093 << utf8;
        QTest::newRow("UTF-8 letters without a space") << "x" + Utf8Times("Ж", 6000) << 0 << utf8;
        QTest::newRow("UTF-8 letters in reads of 1,001") << "x" + Utf8Times("Ж", 6000) << 1001 << utf8;
        QTest::newRow("UTF-8 of one, two, three and four bytes") << Utf8Times("a€ж \U0001F600 ", 1100) << 0 << utf8;
    }
    void rowsMatchAWholeLineLayout()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, read);
        QFETCH(TextEncoding, encoding);
        ConsolePane pane;
        ConsoleOptions options;
        options.encoding = encoding;
        pane.setOptions(options);
        pane.setFont(QFont(QStringLiteral("Liberation Sans"), 8));
        pane.resize(354, 60);
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        const QByteArray text = line + "\r\nnext\r\n";
        if (read == 0) {
            pane.setText(text);
        } else {
            for (qsizetype at = 0; at < text.size(); at += read) {
                pane.appendReceived(text.mid(at, read));
                QVERIFY(pane.isEndVisible());
            }
            pane.showTop();
        }

        const QList<qsizetype> expected = WholeLineRows(line, encoding, pane.font(), pane.viewport()->width() - 4);
        const QList<qsizetype> shown = ShownRows(pane, line.size());
        QVERIFY(shown.size() > 2);
        QCOMPARE(shown, expected.mid(0, shown.size()));
    }

    // Where a piece's end cuts a letter of three bytes after its second byte,
    // the letter goes whole to the next piece, wherever the width puts the
    // last row of the piece.
    void aLetterCutByAPieceEndShowsWholeAtEveryWidth()
    {
        const QByteArray line = "xx" + QByteArray("€").repeated(3000);
        ConsolePane pane;
        pane.setFont(QFont(QStringLiteral("Liberation Sans"), 8));
        ConsoleOptions options;
        options.encoding = TextEncoding::Utf8;
        pane.setOptions(options);
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        pane.setText(line + "\r\n");
        for (int width = 230; width < 290; ++width) {
            pane.resize(width, 60);
            pane.showTop();
            const QList<qsizetype> expected =
                WholeLineRows(line, options.encoding, pane.font(), pane.viewport()->width() - 4);
            const QList<qsizetype> shown = ShownRows(pane, line.size());
            QVERIFY(shown.last() > 4096);
            QCOMPARE(shown, expected.mid(0, shown.size()));
        }
    }
};

QTEST_MAIN(LongLineRowsTest)
#include "LongLineRowsTest.moc"
