#include "app/console/ConsolePane.h"
#include "terminal/ConsoleText.h"

#include <QFontMetrics>
#include <QTextLayout>
#include <QtTest>

namespace {

// Where the rows of one line begin when the whole line is laid out at once,
// as the pane lays out its text: unshaped, wrapped at words or anywhere.
QList<qsizetype> WholeLineRows(const QByteArray &line, const QFont &paneFont, int width)
{
    QString glyphs(line.size(), Qt::Uninitialized);
    ToConsoleGlyphs(line.constData(), std::size_t(line.size()), reinterpret_cast<char16_t *>(glyphs.data()));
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
        starts << layout.lineAt(i).textStart();
    return starts;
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
// break where the width or a space breaks them, across every piece.
class LongLineRowsTest : public QObject {
    Q_OBJECT

private slots:
    void rowsMatchAWholeLineLayout_data()
    {
        QTest::addColumn<QByteArray>("line");
        // 0: the line is written whole; else it arrives in reads of this many bytes.
        QTest::addColumn<int>("read");
        QTest::newRow("4,096 x, then E") << QByteArray(4096, 'x') + "E" << 0;
        QTest::newRow("4,095 x, then E") << QByteArray(4095, 'x') + "E" << 0;
        QTest::newRow("24,000 bytes of numbered fields") << NumberedFields(24000) << 0;
        QTest::newRow("numbered fields in reads of 1,000") << NumberedFields(24000) << 1000;
        QTest::newRow("numbered fields in reads of 4,093") << NumberedFields(24000) << 4093;
        QTest::newRow("words across three pieces") << QByteArray("word, ").repeated(2000) << 0;
        QTest::newRow("tabs and spaces") << QByteArray("ab\tcd efg\t").repeated(1500) << 0;
    }
    void rowsMatchAWholeLineLayout()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, read);
        ConsolePane pane;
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

        const QList<qsizetype> expected = WholeLineRows(line, pane.font(), pane.viewport()->width() - 4);
        QList<qsizetype> shown;
        for (;;) {
            const qsizetype top = pane.firstVisibleOffset();
            if (top >= line.size() || (!shown.isEmpty() && top == shown.last()))
                break;
            shown << top;
            QTest::keyClick(&pane, Qt::Key_Down);
        }
        QVERIFY(shown.size() > 2);
        QCOMPARE(shown, expected.mid(0, shown.size()));
    }
};

QTEST_MAIN(LongLineRowsTest)
#include "LongLineRowsTest.moc"
