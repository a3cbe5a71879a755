// How the console pane paints streamed text: once a frame, only what changed,
// and with the same pixels as a paint of the whole.
#include "ConsolePaneUnderTest.h"
#include "app/console/ConsolePane.h"
#include "app/pacing/StreamFrame.h"
#include "testing/PrivateHome.h"
#include "testing/SteppedFrameClock.h"

#include <QBackingStore>
#include <QScrollBar>
#include <QtTest>

namespace {

class PaintCounter : public QObject {
public:
    int paints = 0;
    // Paints of less than the whole widget.
    int partial = 0;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            const auto *widget = static_cast<QWidget *>(watched);
            partial += !QRegion(widget->rect()).subtracted(static_cast<QPaintEvent *>(event)->region()).isEmpty();
        }
        return false;
    }
};

} // namespace

class ConsolePanePacingTest : public QObject {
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

    // The first bytes after a quiet spell are on screen before the tick ends;
    // more soon after wait for the next frame, whose paint shows them all.
    void appendsPaintAtOnceThenOncePerFrame()
    {
        const auto clock = std::make_shared<SteppedFrameClock>();
        pane->useFrameClock(clock);
        pane->setText(NumberedLines(10));
        QCoreApplication::processEvents();
        PaintCounter counter;
        pane->viewport()->installEventFilter(&counter);
        pane->appendReceived(NumberedLines(3));
        QCOMPARE(counter.paints, 1);
        for (int i = 0; i < 100; ++i)
            pane->appendReceived(NumberedLines(3));
        QCOMPARE(counter.paints, 1);
        clock->step(kStreamFrameMs - 1);
        QCOMPARE(counter.paints, 1);
        clock->step(1);
        QCOMPARE(counter.paints, 2);
        QVERIFY(pane->isEndVisible());
    }

    // Rows moved up and only the new ones drawn leave the same pixels as a
    // paint of the whole view, lines that grow across ticks included, in
    // every view, with the margin of stamps or without, the hex view also
    // scrolled across its rows.
    void framePaintsMatchAWholePaint_data()
    {
        QTest::addColumn<ConsoleView>("view");
        QTest::addColumn<bool>("timestamps");
        QTest::addColumn<bool>("across");
        QTest::newRow("text view") << ConsoleView::Text << false << false;
        QTest::newRow("hex view") << ConsoleView::Hex << false << false;
        QTest::newRow("text view with stamps") << ConsoleView::Text << true << false;
        QTest::newRow("hex view with stamps") << ConsoleView::Hex << true << false;
        QTest::newRow("hex view scrolled across") << ConsoleView::Hex << false << true;
        QTest::newRow("hex view with stamps scrolled across") << ConsoleView::Hex << true << true;
        QTest::newRow("terminal view") << ConsoleView::Terminal << false << false;
    }
    void framePaintsMatchAWholePaint()
    {
        QFETCH(ConsoleView, view);
        QFETCH(bool, timestamps);
        QFETCH(bool, across);
        auto *shown = dynamic_cast<QImage *>(pane->backingStore()->paintDevice());
        if (!shown)
            QSKIP("the platform's backing store is not an image");
        const auto clock = std::make_shared<SteppedFrameClock>();
        pane->useFrameClock(clock);
        ConsoleOptions options;
        options.view = view;
        options.timestamps = timestamps;
        pane->setOptions(options);
        // Narrower than a hex row of 4 bytes: rows of 16 scrolled across.
        if (across)
            pane->resize(150, pane->height());
        pane->setText(NumberedLines(50));
        if (across) {
            pane->horizontalScrollBar()->setValue(pane->horizontalScrollBar()->maximum() / 2);
            QVERIFY(pane->horizontalScrollBar()->value() > 0);
        }
        QCoreApplication::processEvents();
        PaintCounter counter;
        pane->viewport()->installEventFilter(&counter);
        for (int i = 0; i < 80; ++i) {
            if (across && i == 40)
                pane->horizontalScrollBar()->setValue(pane->horizontalScrollBar()->maximum());
            pane->appendReceived(i % 3 == 0 ? QByteArray("part ") : NumberedLines(i % 4), 1797367658000 + i * 7);
            clock->step(i % 5 == 0 ? 20 : 2);
            QCoreApplication::processEvents();
        }
        clock->step(kStreamFrameMs);
        QCoreApplication::processEvents();
        QVERIFY(counter.partial > 0);

        const QRect area(pane->viewport()->mapTo(pane.get(), QPoint(0, 0)), pane->viewport()->size());
        const QImage onScreen = shown->copy(area).convertToFormat(QImage::Format_RGB32);
        const QImage whole = pane->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(onScreen, whole);
    }

    // A streamed line changes the bar's range and value, but on a long text
    // not where its slider is drawn: the bar repaints only when the slider
    // moves, and then shows what a fresh paint of it shows.
    void scrollBarRepaintsOnlyWhenItsSliderMoves_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("sliderMoves");
        QTest::newRow("short text, the slider shrinks") << 40 << true;
        QTest::newRow("long text, the slider stays") << 3000 << false;
    }
    void scrollBarRepaintsOnlyWhenItsSliderMoves()
    {
        QFETCH(int, lines);
        QFETCH(bool, sliderMoves);
        auto *shown = dynamic_cast<QImage *>(pane->backingStore()->paintDevice());
        if (!shown)
            QSKIP("the platform's backing store is not an image");
        const auto clock = std::make_shared<SteppedFrameClock>();
        pane->useFrameClock(clock);
        pane->setText(NumberedLines(lines / 3) + NumberedLines(lines / 3) + NumberedLines(lines - lines / 3 * 2));
        pane->appendReceived(NumberedLines(1));
        clock->step(kStreamFrameMs);
        QCoreApplication::processEvents();
        QScrollBar *bar = pane->verticalScrollBar();
        PaintCounter viewPaints;
        PaintCounter barPaints;
        pane->viewport()->installEventFilter(&viewPaints);
        bar->installEventFilter(&barPaints);
        for (int i = 0; i < 40; ++i) {
            pane->appendReceived(NumberedLines(1));
            clock->step(17);
            QCoreApplication::processEvents();
        }
        clock->step(kStreamFrameMs);
        QCoreApplication::processEvents();
        QVERIFY(viewPaints.paints >= 20);
        if (sliderMoves)
            QVERIFY(barPaints.paints > 0);
        else
            QVERIFY(barPaints.paints < viewPaints.paints / 2);
        QCOMPARE(bar->value(), bar->maximum());

        const QRect area(bar->mapTo(pane.get(), QPoint(0, 0)), bar->size());
        const QImage onScreen = shown->copy(area).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(onScreen, bar->grab().toImage().convertToFormat(QImage::Format_RGB32));
    }
};

QTEST_MAIN(ConsolePanePacingTest)
#include "ConsolePanePacingTest.moc"
