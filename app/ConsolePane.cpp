/*
 * Shows console text as wrapped rows that can be scrolled, selected and copied. Bytes are kept in
 * text_, index_ divides them into segments and layouts_ breaks each segment into rows, so a place
 * on screen is a segment plus a row inside it. Changes only mark the layout stale; updateLayout()
 * later recomputes endTop_, the top row of a view scrolled to the end. topRow() picks endTop_
 * while followEnd_ is set and top_ otherwise. Received bytes are painted at a limited rate,
 * reusing pixels that painted_ describes.
 */
#include "app/ConsolePane.h"

#include "app/ConsoleScrollBar.h"
#include "app/StreamFrame.h"
#include "platform/HugePages.h"
#include "terminal/ConsoleText.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextCharFormat>

#include <algorithm>

namespace {

// Blank pixels left and right of the rows. Painting, hit testing and layoutWidth() share it, or a
// click would land beside the drawn character.
constexpr int kMargin = 2;

} // namespace

ConsolePane::ConsolePane(QWidget *parent)
    : QAbstractScrollArea(parent), layouts_(text_, index_), scrollBar_(new ConsoleScrollBar),
      copyAction_(new QAction(QStringLiteral("Копировать"), this)),
      selectAllAction_(new QAction(QStringLiteral("Выделить всё"), this))
{
    // The scroll area takes ownership of the bar; scrollBar_ stays as the typed pointer that
    // setView() needs.
    setVerticalScrollBar(scrollBar_);
    // A bar that came and went would change the viewport's width, and with it the wrapping of
    // every row.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    setLayoutDirection(Qt::LeftToRight);
    viewport()->setCursor(Qt::IBeamCursor);

    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::black);
    colours.setColor(QPalette::Text, QColor(0x00, 0xFF, 0x00));
    setPalette(colours);

    copyAction_->setObjectName(QStringLiteral("copyAction"));
    copyAction_->setShortcut(QKeySequence::Copy);
    connect(copyAction_, &QAction::triggered, this, &ConsolePane::copy);
    selectAllAction_->setObjectName(QStringLiteral("selectAllAction"));
    selectAllAction_->setShortcut(QKeySequence::SelectAll);
    connect(selectAllAction_, &QAction::triggered, this, &ConsolePane::selectAll);
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, &ConsolePane::scrollBarAction);
    frameTimer_.setSingleShot(true);
    frameTimer_.setTimerType(Qt::PreciseTimer);
    connect(&frameTimer_, &QTimer::timeout, this, &ConsolePane::paintReceived);
}

ConsolePane::~ConsolePane() = default;

QByteArray ConsolePane::text() const
{
    return text_;
}

// Keeps the text up to the first zero byte. Setting an identical text returns early, so the scroll
// position and selection survive; any other call goes to the top, even if the kept part is
// unchanged.
void ConsolePane::setText(const QByteArray &text)
{
    if (text == text_)
        return;
    const qsizetype zero = text.indexOf('\0');
    const QByteArray kept = zero < 0 ? text : text.left(zero);
    if (kept != text_) {
        text_ = kept;
        index_.clear();
        index_.append(text_.constData(), static_cast<std::size_t>(text_.size()));
        layouts_.clear();
        layoutChanged();
    }
    goToTop();
}

// Ends at the newest row whatever was shown before: the selection is dropped and followEnd_ set.
// The check on painted_ must come first, because both of those steps erase what it looks at.
void ConsolePane::appendReceived(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    // Rows drawn elsewhere or highlighted cannot be moved into the new view.
    if (!followEnd_ || selectionLength() > 0)
        painted_.valid = false;
    appendBytes(bytes);
    dropSelection();
    followEnd_ = true;
    scheduleFramePaint();
}

void ConsolePane::appendShowingTop(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    const qsizetype zero = bytes.indexOf('\0');
    appendBytes(zero < 0 ? bytes : bytes.left(zero));
    layoutChanged();
    goToTop();
}

void ConsolePane::showTop()
{
    goToTop();
}

void ConsolePane::clear()
{
    text_ = QByteArray();
    index_.clear();
    layouts_.clear();
    layoutChanged();
    goToTop();
}

// Both ends are clamped to the text: with 10 bytes, start 8 and length 5 select 8 to 10. A
// negative length selects nothing.
void ConsolePane::setSelection(qsizetype start, qsizetype length)
{
    anchor_ = std::clamp<qsizetype>(start, 0, text_.size());
    caret_ = std::clamp<qsizetype>(anchor_ + std::max<qsizetype>(length, 0), anchor_, text_.size());
    viewport()->update();
}

void ConsolePane::selectAll()
{
    setSelection(0, text_.size());
}

void ConsolePane::copy()
{
    if (selectionLength() > 0)
        QApplication::clipboard()->setText(selectedText());
}

// The buffer has one UTF-16 unit for each selected byte, so ToCopiedText() must never write more
// units than it is given bytes. The string is then cut to what was written.
QString ConsolePane::selectedText() const
{
    const auto length = static_cast<std::size_t>(selectionLength());
    QString copied(static_cast<qsizetype>(length), Qt::Uninitialized);
    const std::size_t written =
        ToCopiedText(text_.constData() + selectionStart(), length, reinterpret_cast<char16_t *>(copied.data()));
    copied.truncate(static_cast<qsizetype>(written));
    return copied;
}

qsizetype ConsolePane::selectionStart() const
{
    return std::min(anchor_, caret_);
}

qsizetype ConsolePane::selectionLength() const
{
    return std::abs(caret_ - anchor_);
}

qsizetype ConsolePane::caretPosition() const
{
    return caret_;
}

// Adds the row's start inside its segment to the segment's own start: a segment at 200 whose top
// row begins at character 160 gives 360.
qsizetype ConsolePane::firstVisibleOffset() const
{
    const RowPosition top = topRow();
    const QTextLayout &layout = layouts_.at(top.segment);
    const qsizetype inSegment = top.row < layout.lineCount() ? layout.lineAt(int(top.row)).textStart() : 0;
    return static_cast<qsizetype>(index_.segmentStart(static_cast<std::size_t>(top.segment))) + inSegment;
}

// A text shorter than the view counts as visible to its end, since endTop_ is then the very first
// row.
bool ConsolePane::isEndVisible() const
{
    return topRow() == endTop_;
}

void ConsolePane::appendBytes(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    // Taken before the append: new bytes may lengthen the last segment, so its layout is dropped
    // along with anything after it, while earlier layouts stay usable.
    const auto oldLast = static_cast<qsizetype>(index_.segmentCount()) - 1;
    text_.append(bytes);
    // A console fed for hours holds hundreds of megabytes: page faults would
    // cost more than the copying.
    if (text_.capacity() != advisedCapacity_) {
        advisedCapacity_ = text_.capacity();
        AdviseHugePages(text_.constData(), static_cast<std::size_t>(advisedCapacity_));
    }
    index_.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    layouts_.dropFrom(oldLast);
    layoutStale_ = true;
}

// Paints at once if a full frame has passed or nothing was painted yet. Otherwise the timer waits
// out the rest of the frame, and bytes arriving meanwhile join that one paint.
void ConsolePane::scheduleFramePaint()
{
    if (frameTimer_.isActive())
        return;
    const qint64 since = sinceReceivedPaint_.isValid() ? sinceReceivedPaint_.elapsed() : kStreamFrameMs;
    if (since >= kStreamFrameMs)
        paintReceived();
    else
        frameTimer_.start(int(kStreamFrameMs - since));
}

// Painted now rather than when the event loop gets to it, so that what is on
// screen is never older than a frame and the next frame's paint starts from it.
void ConsolePane::paintReceived()
{
    frameTimer_.stop();
    sinceReceivedPaint_.start();
    updateLayout();
    const RowPosition top = topRow();
    const qsizetype rows = visibleRows();
    // Old pixels are reusable only if the viewport kept its size and the view moved down by no
    // more than its own height; -1 asks for a full repaint.
    const qsizetype shift = painted_.valid && painted_.viewport == viewport()->size() && viewport()->isVisible()
                                ? rowsDown(painted_.top, top, rows)
                                : -1;
    // Tells paintEvent() that even a partial repaint brings the whole viewport up to date, so it
    // may record the new view in painted_.
    paintingReceived_ = true;
    if (shift < 0) {
        viewport()->repaint();
    } else {
        // The row that was last may have grown, and every row below it is new.
        const int rowHeight = layouts_.rowHeight();
        // With 16-pixel rows, an old last row 23 rows below the top and a shift of 3, the picture
        // moves up 48 pixels and painting restarts at row 20, y = 320.
        const int moved = int(shift) * rowHeight;
        const int fromY = int(std::max<qsizetype>(0, painted_.lastRowFromTop - shift)) * rowHeight;
        if (moved > 0)
            viewport()->scroll(0, -moved);
        viewport()->repaint(QRect(0, fromY, viewport()->width(), viewport()->height() - fromY));
    }
    paintingReceived_ = false;
}

// Counts rows between two positions, or gives -1 if the target is above or more than `most` rows
// away. From row 1 of a 3-row segment, across a 2-row one, to row 0 of the next is 2 + 2 + 0 = 4.
// Stopping early avoids counting the rows of distant segments.
qsizetype ConsolePane::rowsDown(RowPosition from, RowPosition to, qsizetype most) const
{
    if (to < from)
        return -1;
    qsizetype rows = 0;
    while (from.segment < to.segment) {
        rows += layouts_.rowCount(from.segment) - from.row;
        if (rows > most)
            return -1;
        ++from.segment;
        from.row = 0;
    }
    rows += to.row - from.row;
    return rows > most ? -1 : rows;
}

// Also ends a selection the mouse is making, so that it does not restart from
// the caret's new place.
void ConsolePane::dropSelection()
{
    anchor_ = caret_ = 0;
    selecting_ = false;
}

void ConsolePane::goToTop()
{
    dropSelection();
    top_ = RowPosition();
    followEnd_ = false;
    viewport()->update();
}

void ConsolePane::layoutChanged()
{
    layoutStale_ = true;
    viewport()->update();
}

// Brings endTop_ up to date if the text, font or size has changed. It may call moved() and
// lastRow(), which read only the index and layouts, but not topRow(), which calls back here.
void ConsolePane::updateLayout() const
{
    const qsizetype keepFrom = followEnd_ ? endTop_.segment : top_.segment;
    layouts_.trim(keepFrom, followEnd_ ? index_.segmentCount() : keepFrom + visibleRows());
    if (layouts_.configure(font(), layoutWidth()))
        layoutStale_ = true;
    if (!layoutStale_)
        return;
    // With 24 visible rows this climbs 23 rows from the last one; moved() stops at the first row
    // if the text is shorter.
    endTop_ = moved(lastRow(), 1 - visibleRows());
    layoutStale_ = false;
}

// The bar counts segments, not rows. The flag keeps scrollContentsBy() from taking this update for
// a user's scroll.
void ConsolePane::syncScrollBar()
{
    syncingScrollBar_ = true;
    scrollBar_->setView(int(endTop_.segment), visibleRows(), int(topRow().segment));
    syncingScrollBar_ = false;
}

// Steps and pages move by rows, not by segments, which may be many rows high.
void ConsolePane::scrollBarAction(int action)
{
    qsizetype rows = 0;
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        rows = 1;
        break;
    case QAbstractSlider::SliderSingleStepSub:
        rows = -1;
        break;
    case QAbstractSlider::SliderPageStepAdd:
        rows = visibleRows();
        break;
    case QAbstractSlider::SliderPageStepSub:
        rows = -visibleRows();
        break;
    default:
        return;
    }
    scrollRows(rows);
    syncingScrollBar_ = true;
    // Qt has already moved the slider by its own step but not yet applied the value, so this
    // replaces that step with the segment actually reached.
    verticalScrollBar()->setSliderPosition(int(topRow().segment));
    syncingScrollBar_ = false;
}

void ConsolePane::scrollContentsBy(int, int)
{
    if (syncingScrollBar_)
        return;
    const int value = verticalScrollBar()->value();
    // Several rows of a tall segment share one bar value. Without this check a step inside such a
    // segment would jump back to its first row.
    if (value == topRow().segment)
        return;
    // The last view may begin in the middle of a segment, so the bar's maximum means endTop_
    // rather than row 0 of that segment.
    scrollTo(value >= verticalScrollBar()->maximum() ? endTop_ : RowPosition{value, 0});
}

void ConsolePane::scrollRows(qsizetype rows)
{
    scrollTo(moved(topRow(), rows));
}

// Reaching endTop_ or going past it turns on following, and top_ is then left alone because
// topRow() ignores it. The layout is refreshed first so that the comparison uses a current
// endTop_.
void ConsolePane::scrollTo(RowPosition position)
{
    updateLayout();
    followEnd_ = !(position < endTop_);
    if (!followEnd_)
        top_ = position;
    viewport()->update();
}

// A wider viewport can leave a segment with fewer rows: a stored row 7 becomes row 3 if only 4
// remain. The result never lies below endTop_.
ConsolePane::RowPosition ConsolePane::topRow() const
{
    updateLayout();
    if (followEnd_ || top_.segment >= static_cast<qsizetype>(index_.segmentCount()))
        return endTop_;
    const RowPosition top{top_.segment, std::min<qsizetype>(top_.row, layouts_.rowCount(top_.segment) - 1)};
    return std::min(top, endTop_);
}

ConsolePane::RowPosition ConsolePane::lastRow() const
{
    const auto last = static_cast<qsizetype>(index_.segmentCount()) - 1;
    return {last, layouts_.rowCount(last) - 1};
}

// Walks row by row count across segments and stops at either end of the text. With 3-row segments,
// 4 rows down from segment 2, row 1 uses 2 to enter segment 3 and ends at its row 2. Rows that
// could not be walked go to overshoot, negative above the text and positive below it.
ConsolePane::RowPosition ConsolePane::moved(RowPosition from, qsizetype rows, qsizetype *overshoot) const
{
    const auto segments = static_cast<qsizetype>(index_.segmentCount());
    RowPosition at = from;
    while (rows > 0) {
        const qsizetype below = layouts_.rowCount(at.segment) - 1 - at.row;
        if (rows <= below) {
            at.row += rows;
            rows = 0;
        } else if (at.segment + 1 < segments) {
            rows -= below + 1;
            ++at.segment;
            at.row = 0;
        } else {
            at.row += below;
            rows -= below;
            break;
        }
    }
    while (rows < 0) {
        if (-rows <= at.row) {
            at.row += rows;
            rows = 0;
        } else if (at.segment > 0) {
            rows += at.row + 1;
            --at.segment;
            at.row = layouts_.rowCount(at.segment) - 1;
        } else {
            rows += at.row;
            at.row = 0;
            break;
        }
    }
    if (overshoot)
        *overshoot = rows;
    return at;
}

// Points above the text give 0 and points below it give the text's size, so a drag past either end
// selects up to that end.
qsizetype ConsolePane::offsetAt(QPoint point) const
{
    const int rowHeight = layouts_.rowHeight();
    // Rounds away from zero above the viewport: with 16-pixel rows, y = -1 and y = -16 are both
    // row -1, and y = -17 is row -2. Plain division would put y = -1 in row 0.
    const int rowsDown = point.y() >= 0 ? point.y() / rowHeight : -((rowHeight - 1 - point.y()) / rowHeight);
    qsizetype overshoot = 0;
    const RowPosition at = moved(topRow(), rowsDown, &overshoot);
    if (overshoot < 0)
        return 0;
    if (overshoot > 0)
        return text_.size();
    const QTextLayout &layout = layouts_.at(at.segment);
    const qsizetype start = static_cast<qsizetype>(index_.segmentStart(static_cast<std::size_t>(at.segment)));
    if (at.row >= layout.lineCount())
        return start;
    // The cursor position is added straight to a byte offset, which needs a layout text with one
    // character per byte of text_.
    return start + layout.lineAt(int(at.row)).xToCursor(point.x() - kMargin);
}

// A row cut off at the bottom is not counted. The minimum of 1 keeps paging and endTop_ meaningful
// in a tiny viewport.
int ConsolePane::visibleRows() const
{
    return std::max(1, viewport()->height() / layouts_.rowHeight());
}

int ConsolePane::layoutWidth() const
{
    return viewport()->width() - 2 * kMargin;
}

void ConsolePane::paintEvent(QPaintEvent *event)
{
    updateLayout();
    syncScrollBar();
    const QRect area = event->rect();
    const RowPosition top = topRow();
    const qsizetype rows = visibleRows();
    const qsizetype lastRowFromTop = rowsDown(top, lastRow(), rows);
    const Painted now{true, top, lastRowFromTop < 0 ? rows : lastRowFromTop, text_.size(), viewport()->size()};
    // A full paint, or one made by paintReceived(), defines what is on screen. A smaller exposed
    // piece leaves painted_ as it is if the top row and text size still match.
    if (paintingReceived_ || QRegion(viewport()->rect()).subtracted(event->region()).isEmpty()) {
        painted_ = now;
    } else if (!painted_.valid || !(painted_.top == top) || painted_.size != now.size) {
        // An exposed piece painted with a view the rest does not show yet.
        painted_.valid = false;
        viewport()->update();
    }

    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Text));
    QTextCharFormat selected;
    selected.setBackground(palette().brush(QPalette::Highlight));
    selected.setForeground(palette().brush(QPalette::HighlightedText));
    const qsizetype selectionFrom = selectionStart();
    const qsizetype selectionTo = selectionFrom + selectionLength();

    const auto segments = static_cast<qsizetype>(index_.segmentCount());
    // The top segment may start above the viewport: with its row 3 on top and 16-pixel rows,
    // drawing starts at y = -48.
    qsizetype y = -top.row * layouts_.rowHeight();
    for (qsizetype segment = top.segment; segment < segments && y <= area.bottom(); ++segment) {
        const qsizetype height = layouts_.rowCount(segment) * qsizetype(layouts_.rowHeight());
        if (y + height <= area.top()) {
            y += height;
            continue;
        }
        const QTextLayout &layout = layouts_.at(segment);
        const auto start = static_cast<qsizetype>(index_.segmentStart(static_cast<std::size_t>(segment)));
        // Clips the selection to this segment: selection 10 to 30 and a segment of 15 characters
        // at 20 give 0 to 10. A selection lying elsewhere gives to <= from and adds no highlight.
        const qsizetype from = std::max(selectionFrom, start) - start;
        const qsizetype to = std::min(selectionTo, start + layout.text().size()) - start;
        QList<QTextLayout::FormatRange> selections;
        if (to > from)
            selections.append({int(from), int(to - from), selected});
        layout.draw(&painter, QPointF(kMargin, qreal(y)), selections, area);
        y += height;
    }
}

void ConsolePane::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A new height changes visibleRows() and so endTop_, yet configure() is given only the font
    // and width, so the layout must be marked stale here.
    layoutChanged();
}

void ConsolePane::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        layoutChanged();
}

void ConsolePane::keyPressEvent(QKeyEvent *event)
{
    if (event == QKeySequence::Copy) {
        copy();
    } else if (event == QKeySequence::SelectAll) {
        selectAll();
    } else if (event == QKeySequence::MoveToStartOfDocument) {
        anchor_ = caret_ = 0;
        scrollTo(RowPosition());
    } else if (event == QKeySequence::MoveToEndOfDocument) {
        anchor_ = caret_ = text_.size();
        scrollTo(lastRow());
    } else if (event->key() == Qt::Key_PageUp) {
        scrollRows(-visibleRows());
    } else if (event->key() == Qt::Key_PageDown) {
        scrollRows(visibleRows());
    } else if (event->key() == Qt::Key_Up) {
        scrollRows(-1);
    } else if (event->key() == Qt::Key_Down) {
        scrollRows(1);
    } else {
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void ConsolePane::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    caret_ = offsetAt(event->position().toPoint());
    // With Shift held the old anchor stays, so the click extends the selection instead of starting
    // a new one.
    if (!(event->modifiers() & Qt::ShiftModifier))
        anchor_ = caret_;
    selecting_ = true;
    viewport()->update();
}

void ConsolePane::mouseMoveEvent(QMouseEvent *event)
{
    if (!selecting_ || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint point = event->position().toPoint();
    // Dragging outside scrolls one row per mouse event, before the caret is computed, so that the
    // caret lands in the newly shown row.
    if (point.y() < 0)
        scrollRows(-1);
    else if (point.y() >= viewport()->height())
        scrollRows(1);
    caret_ = offsetAt(point);
    viewport()->update();
}

void ConsolePane::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        selecting_ = false;
}

void ConsolePane::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const auto offset = static_cast<std::size_t>(offsetAt(event->position().toPoint()));
    const auto [start, end] = WordAround(text_.constData(), static_cast<std::size_t>(text_.size()), offset);
    anchor_ = static_cast<qsizetype>(start);
    caret_ = static_cast<qsizetype>(end);
    viewport()->update();
}

void ConsolePane::wheelEvent(QWheelEvent *event)
{
    // One wheel notch is 120 units. Fractions carry over for fine-grained devices: at 3 lines a
    // notch, a delta of 30 gives -0.75 and no scroll, the next makes -1.5, which scrolls one row
    // up and keeps -0.5.
    wheelRows_ -= event->angleDelta().y() / 120.0 * QApplication::wheelScrollLines();
    const auto rows = static_cast<qsizetype>(wheelRows_);
    wheelRows_ -= double(rows);
    if (rows != 0)
        scrollRows(rows);
    event->accept();
}

void ConsolePane::contextMenuEvent(QContextMenuEvent *event)
{
    copyAction_->setEnabled(selectionLength() > 0);
    QMenu menu(this);
    menu.addAction(copyAction_);
    menu.addSeparator();
    menu.addAction(selectAllAction_);
    menu.exec(event->globalPos());
}
