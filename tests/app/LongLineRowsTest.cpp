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
        QTest::newRow("4,096 x, then E") << QByteArray(4096, 'x') + "E";
        QTest::newRow("4,095 x, then E") << QByteArray(4095, 'x') + "E";
        QTest::newRow("24,000 bytes of numbered fields") << NumberedFields(24000);
        QTest::newRow("words across three pieces") << QByteArray("word, ").repeated(2000);
        QTest::newRow("tabs and spaces") << QByteArray("ab\tcd efg\t").repeated(1500);
    }
    void rowsMatchAWholeLineLayout()
    {
        QFETCH(QByteArray, line);
        ConsolePane pane;
        pane.setFont(QFont(QStringLiteral("Liberation Sans"), 8));
        pane.resize(354, 60);
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        pane.setText(line + "\r\nnext\r\n");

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
