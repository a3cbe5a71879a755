/*
 * Translates between byte offsets, row positions and points in the view. A position is a segment
 * and a row in it: in the hex view a segment is one row of fixed length, in the text view a stored
 * segment wrapped to the width. Changes only mark the rows stale, and layOut() then works out the
 * furthest top row again.
 */
#include "app/console/ConsoleRows.h"

#include "app/console/ConsoleStore.h"

#include <algorithm>

ConsoleRows::ConsoleRows(ConsoleStore &store) : store_(store), layouts_(store), hexRows_(store) {}

void ConsoleRows::showHex(bool hex)
{
    if (hex == hex_)
        return;
    hex_ = hex;
    stale_ = true;
}

void ConsoleRows::layOut(const QFont &font, int width, qsizetype viewRows)
{
    // Only the view shown is configured; the other catches up in the first layOut() after a
    // switch.
    const bool changed = hex_ ? hexRows_.configure(font, width) : layouts_.configure(font, width);
    if (changed || viewRows != viewRows_)
        stale_ = true;
    viewRows_ = viewRows;
    if (!stale_)
        return;
    // The furthest top puts the last row at the bottom: with 100 rows and 20 in view, row 99 less
    // 19 is 80. With fewer rows than the view holds, it stops at the first.
    endTop_ = moved(lastRow(), 1 - viewRows_);
    stale_ = false;
}

void ConsoleRows::setEncoding(TextEncoding encoding)
{
    hexRows_.setEncoding(encoding);
    if (layouts_.setEncoding(encoding))
        stale_ = true;
}

void ConsoleRows::textChangedFrom(qsizetype segment)
{
    layouts_.dropFrom(segment);
    stale_ = true;
}

void ConsoleRows::textReplaced()
{
    layouts_.clear();
    hexRows_.clear();
    stale_ = true;
}

void ConsoleRows::trim(qsizetype first, qsizetype last)
{
    if (hex_)
        hexRows_.trim(first, last);
    else
        layouts_.trim(first, last);
}

qsizetype ConsoleRows::segmentCount() const
{
    return hex_ ? hexRows_.rowCount() : store_.segmentCount();
}

RowPosition ConsoleRows::lastRow()
{
    const qsizetype last = segmentCount() - 1;
    return {last, rowCount(last) - 1};
}

RowPosition ConsoleRows::clamped(RowPosition position)
{
    // A wider pane wraps into fewer rows, so row 5 of a segment that now has 3 becomes 2. The
    // segment itself must exist.
    return {position.segment, std::min<qsizetype>(position.row, rowCount(position.segment) - 1)};
}

// Walks segment by segment and stops at either end, leaving in overshoot the rows it could not go,
// negative above the top. With segments of 3 and 2 rows, 3 down from {0, 1} is {1, 1}; 4 down is
// the same with an overshoot of 1.
RowPosition ConsoleRows::moved(RowPosition from, qsizetype rows, qsizetype *overshoot)
{
    const qsizetype segments = segmentCount();
    RowPosition at = from;
    while (rows > 0) {
        const qsizetype below = rowCount(at.segment) - 1 - at.row;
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
            at.row = rowCount(at.segment) - 1;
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

// Gives -1 when the target is above or more than most rows down, which also keeps the walk short
// in a long store.
qsizetype ConsoleRows::rowsDown(RowPosition from, RowPosition to, qsizetype most)
{
    if (to < from)
        return -1;
    qsizetype rows = 0;
    while (from.segment < to.segment) {
        rows += rowCount(from.segment) - from.row;
        if (rows > most)
            return -1;
        ++from.segment;
        from.row = 0;
    }
    rows += to.row - from.row;
    return rows > most ? -1 : rows;
}

qsizetype ConsoleRows::offsetOf(RowPosition position)
{
    if (hex_)
        return std::min(position.segment * qsizetype(hexRows_.rowBytes()), store_.size());
    return layouts_.rowStart(position.segment, position.row);
}

RowPosition ConsoleRows::rowAt(qsizetype offset)
{
    // The end offset can divide to a row too many: 32 bytes in rows of 16 give 2 where the last
    // row is 1.
    if (hex_)
        return {std::min(offset / qsizetype(hexRows_.rowBytes()), segmentCount() - 1), 0};
    const qsizetype segment = store_.segmentAt(offset);
    RowPosition at{segment, 0};
    // An offset where a line wraps belongs to the lower row, which starts with it.
    while (at.row + 1 < rowCount(segment) && layouts_.rowStart(segment, at.row + 1) <= offset)
        ++at.row;
    return at;
}

std::optional<qsizetype> ConsoleRows::firstByteOf(RowPosition position)
{
    const qsizetype start =
        hex_ ? position.segment * qsizetype(hexRows_.rowBytes()) : store_.segmentStart(position.segment);
    // No byte for a wrapped row, a segment that continues a line or an empty last row, so a line
    // is stamped once.
    if (start >= store_.size() || (!hex_ && (position.row > 0 || store_.continuesLine(position.segment))))
        return std::nullopt;
    return start;
}

qsizetype ConsoleRows::offsetAt(RowPosition top, QPoint point)
{
    const int height = rowHeight();
    // Plain division would round towards zero and put y = -1 in the top row. With rows of 20, -1
    // and -20 give one row up, and -21 gives two.
    const int down = point.y() >= 0 ? point.y() / height : -((height - 1 - point.y()) / height);
    qsizetype overshoot = 0;
    const RowPosition at = moved(top, down, &overshoot);
    if (overshoot < 0)
        return 0;
    if (overshoot > 0)
        return store_.size();
    return hex_ ? hexRows_.offsetAt(at.segment, point.x()) : layouts_.offsetAt(at.segment, at.row, point.x());
}

void ConsoleRows::draw(QPainter &painter, qsizetype segment, QPointF origin, qsizetype selectedFrom,
                       qsizetype selectedTo, const QTextCharFormat &selected, const QRect &area)
{
    if (hex_)
        hexRows_.draw(painter, segment, origin, selectedFrom, selectedTo, selected, area);
    else
        layouts_.draw(painter, segment, origin, selectedFrom, selectedTo, selected, area);
}
