// The console pane's hex view scrolled across: in a pane narrower than a hex
// row of even 4 bytes, rows of 16 and a bar that scrolls across them; the mouse
// selects the bytes under it wherever the bar is. The text view wraps its
// lines and never scrolls across.
#include "ConsolePaneUnderTest.h"
#include "app/console/ConsolePane.h"
#include "app/console/HexRows.h"
#include "terminal/text/HexRowText.h"
#include "testing/PrivateHome.h"

#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest>

// Narrower than a hex row of 4 bytes.
constexpr int kNarrow = 150;

class ConsolePaneAcrossTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ConsolePane> pane;

private slots:
    void initTestCase() { UsePrivateHome(); }
    void init()
    {
        pane = ShownConsolePane();
        pane->resize(kNarrow, pane->height());
        QVERIFY(QTest::qWaitForWindowExposed(pane.get()));
    }
    void cleanup() { pane.reset(); }

    // In the narrow pane a hex row reaches past the view: a bar
    // scrolls across to the glyph column's end, with the stamps or without.
    // The text view, which wraps its lines, has none, nor a pane wide enough.
    void scrollsAcrossRowsWiderThanTheView()
    {
        QScrollBar *across = pane->horizontalScrollBar();
        pane->setText(NumberedLines(20));
        QCoreApplication::processEvents();
        QVERIFY(!across->isVisible());
        const qreal advance = QFontMetricsF(HexRows::FontFor(pane->font())).horizontalAdvance(QLatin1Char('0'));
        for (const bool timestamps : {false, true}) {
            pane->setOptions(Showing(ConsoleView::Hex, timestamps));
            QCoreApplication::processEvents();
            QVERIFY(across->isVisible());
            const qreal end = 2 + (timestamps ? HexStampsWidth(*pane) : 0) + qreal(HexColumnsAt(0).glyph(16)) * advance;
            const int reach = across->maximum() + pane->viewport()->width();
            QVERIFY2(reach >= end && reach < end + advance + 4, qPrintable(QString::number(reach)));
        }
        // The arrow keys move across a glyph at a time.
        QTest::keyClick(pane.get(), Qt::Key_Right);
        QCOMPARE(across->value(), across->singleStep());
        QTest::keyClick(pane.get(), Qt::Key_Left);
        QCOMPARE(across->value(), 0);
        // So does a sideways wheel, leaving the rows where they are.
        const qsizetype top = pane->firstVisibleOffset();
        for (const int delta : {-120, 120}) {
            const QPointF at(10, 10);
            QWheelEvent sideways(at, pane->viewport()->mapToGlobal(at), QPoint(), QPoint(delta, 0), Qt::NoButton,
                                 Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(pane->viewport(), &sideways);
            QCOMPARE(across->value() > 0, delta < 0);
            QCOMPARE(pane->firstVisibleOffset(), top);
        }

        across->setValue(across->maximum());
        pane->setOptions(Showing(ConsoleView::Text));
        QCoreApplication::processEvents();
        QVERIFY(!across->isVisible());
        QCOMPARE(across->value(), 0);
        QCOMPARE(pane->firstVisibleOffset(), 0);

        pane->setOptions(Showing(ConsoleView::Hex));
        QCoreApplication::processEvents();
        QVERIFY(across->isVisible());
        pane->resize(800, pane->height());
        QCoreApplication::processEvents();
        QVERIFY(!across->isVisible());
    }

    // Scrolled across, a press and a drag select the bytes under the mouse,
    // and what is drawn moves with the bar.
    void mouseSelectsInAViewScrolledAcross_data()
    {
        QTest::addColumn<bool>("timestamps");
        QTest::newRow("no stamps") << false;
        QTest::newRow("stamps") << true;
    }
    void mouseSelectsInAViewScrolledAcross()
    {
        QFETCH(bool, timestamps);
        pane->setOptions(Showing(ConsoleView::Hex, timestamps));
        pane->setText(NumberedLines(20));
        QCoreApplication::processEvents();
        const QImage unscrolled = Shown(*pane->viewport());
        QScrollBar *across = pane->horizontalScrollBar();
        across->setValue(across->maximum());
        QVERIFY(across->value() > 0);
        QCoreApplication::processEvents();
        QVERIFY(Shown(*pane->viewport()) != unscrolled);

        const int shift = (timestamps ? HexStampsWidth(*pane) : 0) - across->value();
        const HexColumns columns = HexColumnsAt(0);
        const QPoint from = HexPoint(*pane, 1, columns.glyph(3), shift);
        const QPoint to = HexPoint(*pane, 2, columns.glyph(14), shift);
        QWidget *viewport = pane->viewport();
        QVERIFY(from.x() > 0 && to.x() < viewport->width());
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        QTest::mouseMove(viewport, to);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
        QCOMPARE(pane->selectionStart(), 16 + 3);
        QCOMPARE(pane->selectionLength(), 32 + 14 - 19);
        const QStringList rows = pane->selectedText().split(QLatin1Char('\n'));
        QCOMPARE(rows.size(), 2);
        QVERIFY(rows[0].startsWith(QStringLiteral("00000010  ")) && rows[1].startsWith(QStringLiteral("00000020  ")));
    }

    // A selection dragged past the right edge scrolls across a step at a
    // time, and back past the left edge.
    void draggingPastAnEdgeScrollsAcross()
    {
        pane->setOptions(Showing(ConsoleView::Hex));
        pane->setText(NumberedLines(20));
        QCoreApplication::processEvents();
        QScrollBar *across = pane->horizontalScrollBar();
        QWidget *viewport = pane->viewport();
        const QPoint from = HexPoint(*pane, 1, HexColumnsAt(0).hex(2));
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        QTest::mouseMove(viewport, QPoint(viewport->width() + 5, from.y()));
        QCOMPARE(across->value(), across->singleStep());
        QTest::mouseMove(viewport, QPoint(viewport->width() + 5, from.y()));
        QCOMPARE(across->value(), 2 * across->singleStep());
        QTest::mouseMove(viewport, QPoint(-5, from.y()));
        QCOMPARE(across->value(), across->singleStep());
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(-5, from.y()));
        QCOMPARE(pane->firstVisibleOffset(), 0);
    }
};

QTEST_MAIN(ConsolePaneAcrossTest)
#include "ConsolePaneAcrossTest.moc"
