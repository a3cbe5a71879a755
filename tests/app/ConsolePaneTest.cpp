/*
 * A shown console pane is driven through its public calls and through sent key, mouse, wheel and
 * menu events, and its text, selection, caret, scroll offset and pixels are then checked. Each
 * test gets a pane of its own, built before it and destroyed after it, so nothing carries over.
 * Positions are byte offsets, and lines of a fixed nine bytes turn a row number into an offset by
 * multiplication. The painting tests swap in a stepped frame clock, so that frame time moves only
 * when the test steps it, and count paint events through an event filter.
 */
#include "app/console/ConsolePane.h"
#include "app/console/StreamFrame.h"
#include "platform/CodePage1251.h"
#include "testing/SteppedFrameClock.h"

#include <QAction>
#include <QBackingStore>
#include <QClipboard>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

namespace {

// The literals are UTF-8 in the source; after conversion each Cyrillic letter is one byte, so
// offsets in the pane equal letter counts.
QByteArray Cp1251(const char *utf8)
{
    return QByteArray::fromStdString(Utf8ToCp1251(utf8));
}

// "line000\r\n" ... : short lines, one row each, 9 bytes apiece.
QByteArray NumberedLines(int count)
{
    // Three digits hold up to a count of 1,000, whose last line is line999. A larger count would
    // give ten-byte lines and upset every offset worked out with kLine.
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += QByteArray("line") + QByteArray::number(i).rightJustified(3, '0') + "\r\n";
    return text;
}

// Row n of such text starts at byte n * kLine: row 3 starts at 27 and its seven visible characters
// end at 34.
constexpr int kLine = 9;

// Counts paint events of the widgets it is installed on. Run pending events before installing it,
// or paints left over from the setup are counted too.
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
            // Whatever remains of the widget's rectangle once the event's region is taken away was
            // not asked to repaint; a remainder adds 1.
            partial += !QRegion(widget->rect()).subtracted(static_cast<QPaintEvent *>(event)->region()).isEmpty();
        }
        // False lets the event go on to the widget, which still paints.
        return false;
    }
};

} // namespace

class ConsolePaneTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ConsolePane> pane;

    int rowHeight() const { return QFontMetrics(pane->font()).lineSpacing(); }
    // Rows count from the top of the viewport, so a row is a line number only while the view is at
    // the top and no line wraps. Half a row down keeps the point clear of the neighbouring rows.
    QPoint rowStart(int row) const { return QPoint(0, row * rowHeight() + rowHeight() / 2); }
    QPoint rowEnd(int row) const { return QPoint(pane->viewport()->width() - 1, row * rowHeight() + rowHeight() / 2); }

    // Opens the pane's context menu, chooses the entry so named (none if
    // empty) and gives the entries as shown, a disabled one marked "(off)".
    QStringList openMenuAndChoose(const QString &entry)
    {
        QStringList entries;
        // The timer is set before the event is sent because the entries are returned straight
        // after sendEvent: the callback has to run while the menu is open inside that call, which
        // is also why it may hold entries by reference.
        QTimer::singleShot(0, this, [&entries, entry] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            QAction *chosen = nullptr;
            for (QAction *action : menu->actions()) {
                if (action->isSeparator())
                    continue;
                entries << action->text() + (action->isEnabled() ? "" : " (off)");
                if (action->text() == entry)
                    chosen = action;
            }
            // Closing comes before the choice and happens without one too, so that the menu does
            // not stay open when no entry matches.
            menu->close();
            if (chosen)
                chosen->trigger();
        });
        const QPoint at(5, 5);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, pane->viewport()->mapToGlobal(at));
        QApplication::sendEvent(pane->viewport(), &event);
        return entries;
    }

private slots:
    void init()
    {
        pane = std::make_unique<ConsolePane>();
        // Wrapping, page size and pixel positions depend on the font and the size, so both are
        // fixed.
        pane->setFont(QFont(QStringLiteral("Liberation Sans"), 8));
        pane->resize(354, 326);
        pane->show();
        QVERIFY(QTest::qWaitForWindowExposed(pane.get()));
    }
    void cleanup() { pane.reset(); }

    void startsEmptyAndReadOnly()
    {
        QCOMPARE(pane->text(), QByteArray());
        QTest::keyClicks(pane.get(), "abc1");
        QTest::keyClick(pane.get(), Qt::Key_Return);
        QCOMPARE(pane->text(), QByteArray());
        QVERIFY(pane->isEndVisible());
        // The bar shows even with nothing to scroll, so the viewport keeps its width, and lines
        // keep their wrapping, when the text outgrows the view.
        QCOMPARE(pane->verticalScrollBar()->isVisible(), true);
        QCOMPARE(pane->horizontalScrollBar()->isVisible(), false);
    }

    void appendShowsTheEndAndDropsTheSelection()
    {
        const QByteArray lines = NumberedLines(200);
        pane->setText(lines);
        QCOMPARE(pane->firstVisibleOffset(), 0);
        QVERIFY(!pane->isEndVisible());
        pane->setSelection(3, 5);

        pane->appendReceived("tail");
        QCOMPARE(pane->text(), lines + "tail");
        QVERIFY(pane->isEndVisible());
        QVERIFY(pane->firstVisibleOffset() > 100 * kLine);
        QCOMPARE(pane->selectionLength(), 0);
        QCOMPARE(pane->caretPosition(), 0);
    }

    void tickEndsASelectionBeingMade()
    {
        pane->setText(NumberedLines(5));
        QTest::mousePress(pane->viewport(), Qt::LeftButton, {}, rowStart(1));
        // The append comes between press and release. Had the drag survived it, the release at the
        // end of row 3 would leave bytes 9 to 34 selected.
        pane->appendReceived("x");
        QTest::mouseMove(pane->viewport(), rowEnd(3));
        QTest::mouseRelease(pane->viewport(), Qt::LeftButton, {}, rowEnd(3));
        QCOMPARE(pane->selectionLength(), 0);
        QCOMPARE(pane->caretPosition(), 0);
    }

    void tickWithoutDataChangesNothing()
    {
        pane->setText(NumberedLines(200));
        pane->setSelection(10, 20);
        pane->appendReceived(QByteArray());
        QCOMPARE(pane->firstVisibleOffset(), 0);
        QCOMPARE(pane->selectionStart(), 10);
        QCOMPARE(pane->selectionLength(), 20);
    }

    void writesShowTheFirstLine_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray lines = NumberedLines(200);
        QTest::newRow("setText") << "setText" << QByteArray("other\r\ntext");
        QTest::newRow("setText with a zero byte") << "setText zero" << QByteArray("other");
        // The zero byte makes the argument differ from the text held, so the view goes back to the
        // top, although the stored text comes out the same. Compare sameTextChangesNothing.
        QTest::newRow("text plus a zero byte") << "send" << lines;
        QTest::newRow("appendShowingTop") << "append1" << lines + "1";
        QTest::newRow("showTop") << "showTop" << lines;
    }
    void writesShowTheFirstLine()
    {
        QFETCH(QString, operation);
        QFETCH(QByteArray, expected);
        pane->setText(NumberedLines(200));
        pane->appendReceived("");
        // The view, caret and selection are first moved away from the expected state; otherwise
        // the zeros checked at the end would prove nothing.
        QTest::keyClick(pane.get(), Qt::Key_End, Qt::ControlModifier);
        QVERIFY(pane->isEndVisible());
        pane->setSelection(50, 10);

        if (operation == "setText")
            pane->setText("other\r\ntext");
        else if (operation == "setText zero")
            pane->setText(QByteArray("other\0more", 10));
        else if (operation == "send")
            pane->setText(pane->text() + QByteArray(1, '\0'));
        else if (operation == "append1")
            pane->appendShowingTop("1");
        else
            pane->showTop();

        QCOMPARE(pane->text(), expected);
        QCOMPARE(pane->firstVisibleOffset(), 0);
        QCOMPARE(pane->caretPosition(), 0);
        QCOMPARE(pane->selectionLength(), 0);
    }

    void sameTextChangesNothing()
    {
        const QByteArray lines = NumberedLines(200);
        pane->setText(lines);
        QTest::keyClick(pane.get(), Qt::Key_PageDown);
        // The top is read before the selection is set, so the later comparison also requires that
        // selecting bytes 30 to 41, which lie in rows 3 and 4, does not scroll the view back to
        // them.
        const qsizetype top = pane->firstVisibleOffset();
        QVERIFY(top > 0);
        pane->setSelection(30, 12);

        pane->setText(lines);
        QCOMPARE(pane->firstVisibleOffset(), top);
        QCOMPARE(pane->selectionStart(), 30);
        QCOMPARE(pane->selectionLength(), 12);
    }

    void keypadOneThreeTimesAfterClear()
    {
        pane->setText("something\r\n");
        pane->clear();
        for (int i = 0; i < 3; ++i)
            pane->appendShowingTop("1");
        QCOMPARE(pane->text(), QByteArray("111"));
    }

    void clearEmptiesThePane()
    {
        pane->setText(NumberedLines(200));
        pane->appendReceived("x");
        pane->setSelection(5, 5);
        pane->clear();
        QCOMPARE(pane->text(), QByteArray());
        QCOMPARE(pane->caretPosition(), 0);
        QCOMPARE(pane->selectionLength(), 0);
        QCOMPARE(pane->firstVisibleOffset(), 0);
        QVERIFY(pane->isEndVisible());
        pane->appendReceived("\nab");
        QCOMPARE(pane->text(), QByteArray("\nab"));
        pane->clear();
        pane->clear();
        QCOMPARE(pane->text(), QByteArray());
    }

    void mouseSelectionAndCopy()
    {
        pane->setText(Cp1251("Окно для вывода данных.\r\nвторая строка\rтретья\n"));
        QWidget *viewport = pane->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, rowStart(0));
        QTest::mouseMove(viewport, rowEnd(2));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, rowEnd(2));
        QCOMPARE(pane->selectionStart(), 0);
        // The text is 23 + 2 + 13 + 1 + 6 + 1 = 46 bytes, and the caret lands at 45, before the
        // last line feed. "\r\n", a lone "\r" and a lone "\n" each end a row.
        QCOMPARE(pane->caretPosition(), pane->text().size() - 1);

        QGuiApplication::clipboard()->clear();
        QTest::keyClick(pane.get(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("Окно для вывода данных.\nвторая строка\nтретья"));

        // The plain click drops the selection and sets the anchor from which the Shift click
        // extends, here over the 13 letters of the second row.
        QTest::mouseClick(viewport, Qt::LeftButton, {}, rowStart(1));
        QCOMPARE(pane->selectionLength(), 0);
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, rowEnd(1));
        QCOMPARE(pane->selectedText(), QStringLiteral("вторая строка"));

        QTest::mouseDClick(viewport, Qt::LeftButton, {}, rowStart(2));
        QCOMPARE(pane->selectedText(), QStringLiteral("третья"));
    }

    void contextMenu()
    {
        pane->setText(Cp1251("один\r\nдва"));
        QCOMPARE(openMenuAndChoose(QString()),
                 QStringList({QStringLiteral("Копировать (off)"), QStringLiteral("Выделить все")}));

        openMenuAndChoose(QStringLiteral("Выделить все"));
        QCOMPARE(pane->selectionStart(), 0);
        QCOMPARE(pane->selectionLength(), pane->text().size());

        QGuiApplication::clipboard()->clear();
        QCOMPARE(openMenuAndChoose(QStringLiteral("Копировать")),
                 QStringList({QStringLiteral("Копировать"), QStringLiteral("Выделить все")}));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("один\nдва"));
    }

    void longLinesWrapAtThePaneWidth()
    {
        const QByteArray line = QByteArray("word ").repeated(600);
        pane->setText(line);
        QVERIFY(!pane->isEndVisible());
        QTest::keyClick(pane.get(), Qt::Key_Down);
        const qsizetype wideRow = pane->firstVisibleOffset();
        QVERIFY(wideRow > 0 && wideRow < 200);

        pane->resize(120, 326);
        // The view goes back to the top so that the next Down measures the first row again, now at
        // the narrower width.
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
        // The top row lies within the last of the 20 chunks, past byte 1,245,165, although the
        // text has no line break to find rows by.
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
        // One row is taken off because Down had already moved the view by one; what remains is the
        // number of whole rows the viewport holds.
        const int page = int(pane->firstVisibleOffset() / kLine) - 1;
        QCOMPARE(page, pane->viewport()->height() / rowHeight());
        QTest::keyClick(pane.get(), Qt::Key_PageUp);
        QCOMPARE(pane->firstVisibleOffset(), kLine);
        QTest::keyClick(pane.get(), Qt::Key_Up);
        QCOMPARE(pane->firstVisibleOffset(), 0);

        const QPoint middle = pane->viewport()->rect().center();
        // An angle delta of -120 is one notch of a common wheel, turned towards the user; with
        // three lines per notch the top would move to byte 27.
        QWheelEvent wheel(middle, pane->viewport()->mapToGlobal(middle), {}, QPoint(0, -120), Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(pane->viewport(), &wheel);
        QCOMPARE(pane->firstVisibleOffset(), QApplication::wheelScrollLines() * kLine);

        QCoreApplication::processEvents();
        QScrollBar *bar = pane->verticalScrollBar();
        // The line break after the last line opens an empty row, so 200 lines make 201 rows. With
        // room for 25 rows the largest top row would be 176.
        QCOMPARE(bar->maximum(), 201 - pane->viewport()->height() / rowHeight());
        bar->setValue(50);
        QCOMPARE(pane->firstVisibleOffset(), 50 * kLine);
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(pane->firstVisibleOffset(), 51 * kLine);
        bar->setValue(bar->maximum());
        QVERIFY(pane->isEndVisible());
    }

    // The first bytes after a quiet spell are on screen before the tick ends;
    // more soon after wait for the next frame, whose paint shows them all.
    void appendsPaintAtOnceThenOncePerFrame()
    {
        const auto clock = std::make_shared<SteppedFrameClock>();
        pane->useFrameClock(clock);
        pane->setText(NumberedLines(10));
        // The paint owed to setText happens here, before the counter is installed.
        QCoreApplication::processEvents();
        PaintCounter counter;
        pane->viewport()->installEventFilter(&counter);
        pane->appendReceived(NumberedLines(3));
        QCOMPARE(counter.paints, 1);
        for (int i = 0; i < 100; ++i)
            pane->appendReceived(NumberedLines(3));
        QCOMPARE(counter.paints, 1);
        // One millisecond short of a frame nothing more is painted; the last one brings a single
        // paint for all 100 appends.
        clock->step(kStreamFrameMs - 1);
        QCOMPARE(counter.paints, 1);
        clock->step(1);
        QCOMPARE(counter.paints, 2);
        QVERIFY(pane->isEndVisible());
    }

    // Rows moved up and only the new ones drawn leave the same pixels as a
    // paint of the whole view, lines that grow across ticks included.
    void framePaintsMatchAWholePaint()
    {
        auto *shown = dynamic_cast<QImage *>(pane->backingStore()->paintDevice());
        if (!shown)
            QSKIP("the platform's backing store is not an image");
        const auto clock = std::make_shared<SteppedFrameClock>();
        pane->useFrameClock(clock);
        pane->setText(NumberedLines(50));
        QCoreApplication::processEvents();
        PaintCounter counter;
        pane->viewport()->installEventFilter(&counter);
        for (int i = 0; i < 80; ++i) {
            // Every third append has no line break, so the next text continues its line; the
            // others bring up to three lines, or nothing when i is a multiple of 4. Steps of 20
            // and 2 ms vary how many appends share a frame.
            pane->appendReceived(i % 3 == 0 ? QByteArray("part ") : NumberedLines(i % 4));
            clock->step(i % 5 == 0 ? 20 : 2);
            QCoreApplication::processEvents();
        }
        // A whole frame more lets the last appends reach the screen before the pixels are
        // compared.
        clock->step(kStreamFrameMs);
        QCoreApplication::processEvents();
        QVERIFY(counter.partial > 0);

        // The backing store holds the whole pane, scroll bars included, so the viewport's
        // rectangle is needed in the pane's coordinates to cut out its part.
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
        // Three parts keep the numbers within three digits: 3,000 lines become three runs of
        // 1,000, each ending at line999, and 40 become 13 + 13 + 14.
        pane->setText(NumberedLines(lines / 3) + NumberedLines(lines / 3) + NumberedLines(lines - lines / 3 * 2));
        // This first append moves the view from the top to the end, so the slider's long jump is
        // over before paints are counted.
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
        // Enough view paints are required first, or the bar's share would mean little: with 40 of
        // them the bar may repaint at most 19 times on the long text.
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

QTEST_MAIN(ConsolePaneTest)
#include "ConsolePaneTest.moc"
