/*
 * The scrolling console widget: it keeps received bytes in store_, has rows_ lay them out as text
 * or hex, and paints the part that top_ names. When terminal_ exists, the same bytes are also fed
 * to it and it takes over painting, copying and resizing. Received bytes are painted through
 * framePaint_, other changes through ordinary updates. Layout is lazy: settle() brings rows_ up to
 * the current font, width and height, so row positions are asked for through topRow() or after
 * settle().
 */
#include "app/console/ConsolePane.h"

#include "app/console/ConsoleMenu.h"
#include "app/console/ConsolePainter.h"
#include "app/console/ConsoleRows.h"
#include "app/console/ConsoleScrollBar.h"
#include "app/console/HistoryNotices.h"
#include "app/console/ShownText.h"
#include "app/console/TerminalRepaint.h"
#include "app/console/TerminalView.h"
#include "app/pacing/StreamFrame.h"
#include "app/pacing/SystemFrameClock.h"
#include "terminal/pacing/FramePacer.h"
#include "terminal/text/Cp1251Text.h"
#include "terminal/text/EncodedText.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QPaintEvent>
#include <QScrollBar>

#include <algorithm>

ConsolePane::ConsolePane(QWidget *parent)
    : QAbstractScrollArea(parent), scrollBar_(new ConsoleScrollBar),
      menu_(std::make_unique<ConsoleMenu>(
          *this, [this] { copy(); }, [this] { selectAll(); }))
{
    InstallReadableViews();
    connect(menu_->reportSizeAction(), &QAction::triggered, this, &ConsolePane::reportTerminalSize);
    rows_ = std::make_unique<ConsoleRows>(store_);
    useFrameClock(std::make_shared<SystemFrameClock>());
    setVerticalScrollBar(scrollBar_);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    setLayoutDirection(Qt::LeftToRight);
    viewport()->setCursor(Qt::IBeamCursor);

    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::black);
    colours.setColor(QPalette::Text, QColor(0x00, 0xFF, 0x00));
    setPalette(colours);
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, &ConsolePane::scrollBarAction);
}

ConsolePane::~ConsolePane() = default;

void ConsolePane::useFrameClock(std::shared_ptr<FrameClock> clock)
{
    framePaint_ = std::make_unique<FramePacer>(std::move(clock), kStreamFrameMs, [this] { paintReceived(); });
}

// The text ends at its first zero byte: "ab\0cd" is kept as "ab". Text already held whole changes
// nothing, not even the scrolling or the selection; if only the part before the zero is held, the
// view just goes to the top.
void ConsolePane::setText(const QByteArray &text)
{
    if (store_.holds(text))
        return;
    const qsizetype zero = text.indexOf('\0');
    const QByteArray kept = zero < 0 ? text : text.left(zero);
    if (!store_.holds(kept)) {
        store_.replace(kept);
        rows_->textReplaced();
        replayTerminal();
        fitAcross();
        viewport()->update();
    }
    goToTop();
}

void ConsolePane::setOwnText(const QByteArray &cp1251)
{
    setText(cp1251);
    // setText() may have found the text already there, so the mark is checked by itself. Marking
    // changes how the bytes are read, and so the rows are rebuilt and the terminal is replayed
    // even though no byte changed.
    if (store_.ownTextEnd() == store_.size())
        return;
    store_.markOwnText();
    rows_->textReplaced();
    replayTerminal();
    viewport()->update();
}

void ConsolePane::appendReceived(const QByteArray &bytes, std::optional<std::int64_t> stampMs)
{
    if (bytes.isEmpty())
        return;
    // Stamped before the append, while the size is still the offset of the first new byte: with
    // 100 bytes held, the stamp lies at 100.
    store_.stamps().received(std::uint64_t(store_.size()), stampMs ? *stampMs : QDateTime::currentMSecsSinceEpoch());
    if (terminal_) {
        appendBytes(bytes);
        feedTerminal(bytes);
        top_.followEnd();
        framePaint_->request();
        return;
    }
    // Rows drawn elsewhere or highlighted cannot be moved into the new view,
    // nor those above a character the bytes complete, which may move up a row.
    const qsizetype tail = std::min<qsizetype>(store_.size(), 4);
    const QByteArrayView held = store_.range(store_.size() - tail, tail);
    if (!top_.followsEnd() || !selection_.isEmpty() ||
        IncompleteTail(options_.encoding, held.data(), std::size_t(held.size())) > 0)
        repaint_.forget();
    appendBytes(bytes);
    dropSelection();
    top_.followEnd();
    framePaint_->request();
}

void ConsolePane::appendShowingTop(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    const qsizetype zero = bytes.indexOf('\0');
    // Like a received stamp, it must be set before the append. The bytes are cut at the first
    // zero, and the view goes to the top instead of following the end.
    store_.stamps().written(std::uint64_t(store_.size()));
    appendBytes(zero < 0 ? bytes : bytes.left(zero));
    if (terminal_)
        feedTerminal(zero < 0 ? bytes : bytes.left(zero));
    viewport()->update();
    goToTop();
}

void ConsolePane::setOptions(const ConsoleOptions &options)
{
    // Taken while the rows still follow the old options; afterwards the same bytes may lie in
    // other rows.
    const qsizetype top = firstVisibleOffset();
    const bool encodingChanged = options.encoding != options_.encoding;
    if (encodingChanged)
        rows_->setEncoding(options.encoding);
    options_ = options;
    showTerminal(options.view == ConsoleView::Terminal, encodingChanged);
    rows_->showHex(options.view == ConsoleView::Hex);
    fitAcross();
    // A view scrolled away from the end keeps the bytes at its top.
    if (!top_.followsEnd() && top > 0) {
        // The rows must be laid out under the new options before the offset can be turned back
        // into a row.
        settle();
        top_.scrollTo(rows_->rowAt(top), rows_->endTop());
    }
    repaint_.forget();
    viewport()->update();
}

void ConsolePane::clear()
{
    store_.clear();
    rows_->textReplaced();
    replayTerminal();
    fitAcross();
    viewport()->update();
    goToTop();
}

void ConsolePane::setSelection(qsizetype start, qsizetype length)
{
    // A negative start or length counts as 0; the size goes along as the bound.
    selection_.select(static_cast<std::size_t>(std::max<qsizetype>(start, 0)),
                      static_cast<std::size_t>(std::max<qsizetype>(length, 0)),
                      static_cast<std::size_t>(store_.size()));
    viewport()->update();
}

void ConsolePane::copy()
{
    if (terminal_) {
        if (terminal_->hasSelection())
            QApplication::clipboard()->setText(QString::fromStdString(terminal_->selectedText()));
        return;
    }
    if (selection_.isEmpty())
        return;
    // Too large a selection is refused as a whole, with a notice, and the clipboard keeps what it
    // had.
    if (selectionLength() > ConsoleStore::kCopyLimit)
        TellCopyRefused(selectionLength(), ConsoleStore::kCopyLimit);
    else
        QApplication::clipboard()->setText(selectedText());
}

QString ConsolePane::selectedText()
{
    if (terminal_)
        return QString::fromStdString(terminal_->selectedText());
    // The number of bytes in a hex row depends on the layout, so that must be current before it is
    // read.
    settle();
    const ShownAs shown{options_.view == ConsoleView::Hex, options_.timestamps, options_.encoding,
                        rows_->hexRowBytes()};
    // The selection counts bytes and may cut through a character of the encoding, so its ends are
    // first fitted to whole characters.
    const auto [start, end] =
        store_.wholeCharacters(selectionStart(), selectionStart() + selectionLength(), options_.encoding);
    return ShownText(store_, shown, start, end - start);
}

qsizetype ConsolePane::firstVisibleOffset()
{
    return rows_->offsetOf(topRow());
}

bool ConsolePane::isEndVisible()
{
    // topRow() lays out first; endTop() is only worth comparing after that.
    const RowPosition top = topRow();
    return top == rows_->endTop();
}

void ConsolePane::appendBytes(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    // The last segment may grow with the new bytes, so rows are redone from it and not from the
    // first new one: with 5 segments before, from index 4.
    const qsizetype oldLast = store_.segmentCount() - 1;
    store_.append(bytes);
    rows_->textChangedFrom(oldLast);
    // Only the offset's digits widen a hex row, past 4 GiB.
    if (rows_->showsHex())
        fitAcross();
}

// Painted now rather than when the event loop gets to it, so that what is on
// screen is never older than a frame and the next frame's paint starts from it.
void ConsolePane::paintReceived()
{
    if (terminal_) {
        paintTerminalFrame();
        return;
    }
    const RowPosition top = topRow();
    repaint_.paintFrame(*viewport(), *rows_, top, visibleRows());
}

// Also ends a selection the mouse is making, so that it does not restart from
// the caret's new place.
void ConsolePane::dropSelection()
{
    selection_.collapseTo(0);
    selection_.endDrag();
}

void ConsolePane::goToTop()
{
    dropSelection();
    top_.toStart();
    viewport()->update();
}

void ConsolePane::settle()
{
    // The margin comes first because layoutWidth() subtracts its width. Trimming before the layout
    // keeps the segments in view.
    margin_.configure(options_.timestamps, font(), rows_->showsHex());
    const auto [first, last] = top_.segmentsInView(*rows_, visibleRows());
    rows_->trim(first, last);
    const int rowHeight = rows_->rowHeight();
    rows_->layOut(font(), layoutWidth(), visibleRows());
    // Rows of another height (another font, or the other view) fill the view in another number.
    if (rows_->rowHeight() != rowHeight)
        rows_->layOut(font(), layoutWidth(), visibleRows());
}

RowPosition ConsolePane::topRow()
{
    settle();
    return top_.resolved(*rows_);
}

qsizetype ConsolePane::offsetAt(QPoint point)
{
    const RowPosition top = topRow();
    // Undoes the origin paintEvent() draws at, so a point is matched to the text seen under it.
    return rows_->offsetAt(top, point - QPoint(kMargin + margin_.width() - across_.offset(), 0));
}

int ConsolePane::visibleRows() const
{
    // A row cut off at the bottom does not count, and a view lower than one row still counts as
    // one.
    return std::max(1, viewport()->height() / rows_->rowHeight());
}

int ConsolePane::layoutWidth() const
{
    return viewport()->width() - 2 * kMargin - margin_.width();
}

void ConsolePane::paintEvent(QPaintEvent *event)
{
    if (terminal_) {
        paintTerminal(event);
        return;
    }
    // Comes before the top row is read, so the row painted is the one that holds after the bar is
    // in step.
    syncScrollBar();
    const RowPosition top = topRow();
    repaint_.paintBegins(*viewport(), event->region(), *rows_, top, visibleRows(), store_.size());
    ConsolePainter painter(*viewport(), palette());
    painter.setOrigin(QPoint(kMargin + margin_.width() - across_.offset(), 0));
    painter.setSelection(selectionStart(), selectionStart() + selectionLength());
    // The painter inside ends when this returns, which frees the viewport for the margin: Qt
    // allows one active painter on a device.
    painter.paint(*rows_, top, event->rect());
    margin_.paint(*viewport(), palette().color(QPalette::Text), kMargin - across_.offset(), *rows_, top,
                  store_.stamps(), event->rect());
    ReadableViewShown(*this);
}

void ConsolePane::resizeEvent(QResizeEvent *event)
{
    // A hex row's bytes follow the width: a view scrolled away keeps the bytes at its top.
    const bool keepTop = rows_->showsHex() && !top_.followsEnd();
    // Resolved directly, since firstVisibleOffset() would call settle() and lay out at the new
    // width first. If hex rows shrink from 16 bytes to 8, offset 160 moves from row 10 to row 20,
    // and scrolling to its new row keeps it on top.
    const qsizetype top = keepTop ? rows_->offsetOf(top_.resolved(*rows_)) : 0;
    QAbstractScrollArea::resizeEvent(event);
    if (terminal_) {
        fitTerminal();
        return;
    }
    fitAcross();
    if (keepTop && top > 0)
        top_.scrollTo(rows_->rowAt(top), rows_->endTop());
    viewport()->update();
}

void ConsolePane::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    // A new font alters the size of a cell, so the terminal is fitted anew; the other views check
    // their width and repaint, and settle() lays the rows out again.
    if (event->type() == QEvent::FontChange && terminal_) {
        fitTerminal();
    } else if (event->type() == QEvent::FontChange) {
        fitAcross();
        viewport()->update();
    }
}
