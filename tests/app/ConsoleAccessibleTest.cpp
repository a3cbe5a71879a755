// The console as a screen reader reads it through Qt's accessibility: its
// role and name, the window of rows around the view, lines and the selection
// at offsets. What it tells as data arrives is read over AT-SPI
// (AtspiConsoleTest), where accessibility is active.
#include "app/console/ConsoleAccessible.h"
#include "ConsolePaneUnderTest.h"
#include "app/console/ConsolePane.h"
#include "terminal/text/ReceiveStamp.h"
#include "testing/PrivateHome.h"

#include <QAccessible>
#include <QtTest>

namespace {

// A fixed time, so the stamp expected in a row can be worked out with StampText.
constexpr std::int64_t kStampMs = 1700000000123;

QString LineAt(QAccessibleTextInterface *text, int offset)
{
    // The interface insists on returning the line's bounds; they are dropped here.
    int start = 0;
    int end = 0;
    return text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end);
}

} // namespace

class ConsoleAccessibleTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ConsolePane> pane;
    // Both pointers are borrowed: Qt's accessibility owns the interface, and it goes with the
    // pane. init() fetches them again for each test's new pane.
    ConsoleAccessible *readable = nullptr;
    QAccessibleTextInterface *text = nullptr;

private slots:
    void initTestCase() { UsePrivateHome(); }
    void init()
    {
        pane = ShownConsolePane();
        QVERIFY(QTest::qWaitForWindowExposed(pane.get()));
        // The cast gives null if Qt answers with a general widget interface instead of the
        // console's own.
        readable = dynamic_cast<ConsoleAccessible *>(QAccessible::queryAccessibleInterface(pane.get()));
        QVERIFY(readable);
        text = readable->textInterface();
        QVERIFY(text);
    }
    void cleanup() { pane.reset(); }

    void itIsANamedReadOnlyTerminal()
    {
        QCOMPARE(readable->role(), QAccessible::Terminal);
        QCOMPARE(readable->text(QAccessible::Name), QStringLiteral("Окно вывода"));
        QVERIFY(readable->state().readOnly && readable->state().multiLine && readable->state().selectableText);
    }

    // The rows in view and a view's worth on either side, never the whole.
    void itReadsAWindowAroundTheView()
    {
        pane->setText(NumberedLines(1000));
        const int viewRows = pane->viewport()->height() / RowHeight(*pane);
        readable->refresh();
        QCOMPARE(LineAt(text, 0), QStringLiteral("line000\n"));
        // Offsets count characters in the window that is read, eight to a line with its break: 5 *
        // 8 + 3 = 43 falls inside the sixth line.
        QCOMPARE(LineAt(text, 5 * 8 + 3), QStringLiteral("line005\n"));
        // At the top there are no rows before the view, so the window is the view and one more
        // view below it.
        QCOMPARE(text->characterCount(), 2 * viewRows * 8);

        // The view follows the arriving data to the end, so the extra view's worth now lies above
        // it.
        pane->appendReceived(QByteArrayLiteral("last"));
        readable->refresh();
        const int count = text->characterCount();
        // The last row has four characters and no break. With 10 rows in view, the window has 19 *
        // 8 + 4 = 156 characters.
        QCOMPARE(count, (2 * viewRows - 1) * 8 + 4);
        // The offset just past the last character still belongs to the last line.
        QCOMPARE(LineAt(text, count), QStringLiteral("last"));
        // There are now 1001 rows, numbered from 0. With 10 rows in view, the window starts at row
        // 1001 - 20 = 981.
        QCOMPARE(LineAt(text, 0), QStringLiteral("line%1\n").arg(1001 - 2 * viewRows, 3, 10, QLatin1Char('0')));
        int start = 0;
        int end = 0;
        QCOMPARE(text->textBeforeOffset(count, QAccessible::LineBoundary, &start, &end), QStringLiteral("line999\n"));
        QCOMPARE(text->textAtOffset(count - 2, QAccessible::WordBoundary, &start, &end), QStringLiteral("last"));
    }

    void theSelectionReadsBothWays_data()
    {
        QTest::addColumn<ConsoleOptions>("options");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<qsizetype>("heldStart");
        QTest::addColumn<qsizetype>("heldLength");
        const QString stamp = QString::fromStdString(StampText(kStampMs));
        // In the pane a line takes nine bytes with its CR LF, so byte 19 is the second letter of
        // line002. Ten bytes cover "ine002", the CR LF and "li"; the reader sees the break as one
        // character.
        QTest::newRow("text") << Showing(ConsoleView::Text) << QStringLiteral("ine002\nli") << qsizetype(19)
                              << qsizetype(10);
        // The second row's stamp lies between the selected ends and is read with them, but it adds
        // nothing to the bytes held.
        QTest::newRow("stamps") << Showing(ConsoleView::Text, true) << QStringLiteral("ine002\n%1 li").arg(stamp)
                                << qsizetype(19) << qsizetype(10);
        // A hex row is read and selected whole, as copy takes it.
        QTest::newRow("hex") << Showing(ConsoleView::Hex)
                             << QStringLiteral("00000010  0D 0A 6C 69 6E 65 30 30  ♪◙line00\n"
                                               "00000018  32 0D 0A 6C 69 6E 65 30  2♪◙line0")
                             << qsizetype(16) << qsizetype(16);
    }
    void theSelectionReadsBothWays()
    {
        QFETCH(ConsoleOptions, options);
        QFETCH(QString, selected);
        QFETCH(qsizetype, heldStart);
        QFETCH(qsizetype, heldLength);
        pane->appendReceived(NumberedLines(10), kStampMs);
        pane->setOptions(options);
        pane->setSelection(19, 10);
        readable->refresh();
        int start = 0;
        int end = 0;
        QCOMPARE(text->selectionCount(), 1);
        text->selection(0, &start, &end);
        QCOMPARE(text->text(start, end), selected);
        QCOMPARE(text->cursorPosition(), end);

        // Empties the pane's selection, so the checks below can pass only through the reader's
        // setSelection.
        pane->setSelection(0, 0);
        text->setSelection(0, start, end);
        // For hex, bytes 19 to 28 touch the rows of eight that start at 16 and 24, so the
        // selection widens to start 16, length 16.
        QCOMPARE(pane->selectionStart(), heldStart);
        QCOMPARE(pane->selectionLength(), heldLength);
        text->removeSelection(0);
        readable->refresh();
        QCOMPARE(text->selectionCount(), 0);
    }
};

QTEST_MAIN(ConsoleAccessibleTest)
#include "ConsoleAccessibleTest.moc"
