// Moving through the console pane's text: wrapping at the pane's width, and
// scrolling by keys, wheel and scroll bar, through long text without breaks too.
#include "ConsolePaneUnderTest.h"
#include "app/console/ConsolePane.h"
#include "testing/PrivateHome.h"

#include <QScrollBar>
#include <QtTest>

// Drives a shown pane with synthetic keys, wheel events and scroll bar changes, then reads the
// result back as firstVisibleOffset, the byte offset of the top row. Row lengths and page sizes
// are therefore derived from offsets, not pixels. Each test gets a new pane from init, but the
// steps inside a test build on each other: every move starts where the last one left the view.
class ConsolePaneScrollingTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ConsolePane> pane;

private slots:
    void initTestCase() { UsePrivateHome(); }
    void init()
    {
        pane = ShownConsolePane();
        QVERIFY(QTest::qWaitForWindowExposed(pane.get()));
    }
    void cleanup() { pane.reset(); }

    void longLinesWrapAtThePaneWidth()
    {
        const QByteArray line = QByteArray("word ").repeated(600);
        pane->setText(line);
        QVERIFY(!pane->isEndVisible());
        QTest::keyClick(pane.get(), Qt::Key_Down);
        const qsizetype wideRow = pane->firstVisibleOffset();
        // One step down from the top puts the second row first, so its offset is the length in
        // bytes of the first row.
        QVERIFY(wideRow > 0 && wideRow < 200);

        pane->resize(120, 326);
        // Back to the top, so that the next step down measures the first row at the new width.
        pane->showTop();
        QTest::keyClick(pane.get(), Qt::Key_Down);
        const qsizetype narrowRow = pane->firstVisibleOffset();
        QVERIFY(narrowRow > 0 && narrowRow < wideRow);
    }

    void unbrokenStreamStaysNavigable()
    {
        QByteArray chunk(65535, 'x');
        for (int i = 0; i < 20; ++i)
            pane->appendReceived(chunk);
        QCOMPARE(pane->text().size(), 20 * 65535);
        QVERIFY(pane->isEndVisible());
        // The top row must lie within the last of the 20 chunks, past byte 1,245,165 of 1,310,700.
        QVERIFY(pane->firstVisibleOffset() > 19 * 65535);
        QTest::keyClick(pane.get(), Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(pane->firstVisibleOffset(), 0);
        QCOMPARE(pane->caretPosition(), 0);
        QTest::keyClick(pane.get(), Qt::Key_End, Qt::ControlModifier);
        QVERIFY(pane->isEndVisible());
        QCOMPARE(pane->caretPosition(), pane->text().size());
    }

    void keysWheelAndScrollBar()
    {
        pane->setText(NumberedLines(200));
        QTest::keyClick(pane.get(), Qt::Key_Down);
        QCOMPARE(pane->firstVisibleOffset(), kLine);
        QTest::keyClick(pane.get(), Qt::Key_PageDown);
        const int page = int(pane->firstVisibleOffset() / kLine) - 1;
        QCOMPARE(page, pane->viewport()->height() / RowHeight(*pane));
        QTest::keyClick(pane.get(), Qt::Key_PageUp);
        QCOMPARE(pane->firstVisibleOffset(), kLine);
        QTest::keyClick(pane.get(), Qt::Key_Up);
        QCOMPARE(pane->firstVisibleOffset(), 0);

        const QPoint middle = pane->viewport()->rect().center();
        // An angle delta of -120 is one notch of a common wheel, turned towards the user.
        QWheelEvent wheel(middle, pane->viewport()->mapToGlobal(middle), {}, QPoint(0, -120), Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(pane->viewport(), &wheel);
        QCOMPARE(pane->firstVisibleOffset(), QApplication::wheelScrollLines() * kLine);

        QCoreApplication::processEvents();
        QScrollBar *bar = pane->verticalScrollBar();
        // The 200 lines count as 201 rows, with the empty one after the last line break.
        QCOMPARE(bar->maximum(), 201 - pane->viewport()->height() / RowHeight(*pane));
        bar->setValue(50);
        QCOMPARE(pane->firstVisibleOffset(), 50 * kLine);
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(pane->firstVisibleOffset(), 51 * kLine);
        bar->setValue(bar->maximum());
        QVERIFY(pane->isEndVisible());
    }
};

QTEST_MAIN(ConsolePaneScrollingTest)
#include "ConsolePaneScrollingTest.moc"
