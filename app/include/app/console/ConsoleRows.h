#pragma once
#include "app/console/ConsoleLayouts.h"
#include "app/console/HexRows.h"
#include "app/console/RowPosition.h"

#include <QPoint>

#include <optional>

class ConsoleStore;

// The console's text as rows: where each row begins, how rows move, and which
// byte lies under a point. Rows are laid out at the font and width of the last
// layout step, and lazily, so a query may lay out the segments it reaches.
// In the hex view each segment is one row of hexRowBytes() bytes.
class ConsoleRows {
public:
    explicit ConsoleRows(ConsoleStore &store);

    // The hex view's rows instead of the text's, or back; takes effect at the
    // next layout step.
    void showHex(bool hex);
    bool showsHex() const { return hex_; }

    // The layout step: rows at this font and width, for a view of viewRows
    // rows. Cheap when nothing changed since the last one.
    void layOut(const QFont &font, int width, qsizetype viewRows);
    // Rows of the bytes read in this encoding from now on.
    void setEncoding(TextEncoding encoding);
    // The store's text from this segment on changed, or all of it.
    void textChangedFrom(qsizetype segment);
    void textReplaced();
    // Keeps the laid-out segments from first to last when there are many.
    void trim(qsizetype first, qsizetype last);

    int rowHeight() const { return hex_ ? hexRows_.rowHeight() : layouts_.rowHeight(); }
    // The bytes of a hex row, as of the last layout step.
    std::size_t hexRowBytes() const { return hexRows_.rowBytes(); }
    qsizetype segmentCount() const;
    int rowCount(qsizetype segment) { return hex_ ? 1 : layouts_.rowCount(segment); }

    RowPosition lastRow();
    // The top row of a view that shows the last row at its bottom, as of the
    // last layout step.
    RowPosition endTop() const { return endTop_; }
    // The position with its row kept within its segment.
    RowPosition clamped(RowPosition position);
    // The row `rows` rows away, kept within the text; overshoot gets the rows
    // that did not fit (negative above the first row).
    RowPosition moved(RowPosition from, qsizetype rows, qsizetype *overshoot = nullptr);
    // Rows from one row down to another, or -1 when it is above or more than most rows down.
    qsizetype rowsDown(RowPosition from, RowPosition to, qsizetype most);
    // Where the row begins, in bytes of the store.
    qsizetype offsetOf(RowPosition position);
    // The row that holds the byte at offset.
    RowPosition rowAt(qsizetype offset);
    // Where the line (text view) or the row (hex view) that this row begins
    // has its first byte; none for a row that goes on with a line, or that
    // holds no byte.
    std::optional<qsizetype> firstByteOf(RowPosition position);
    // The byte offset under a point of a view whose top row is top; the point
    // counts from the text's top left corner.
    qsizetype offsetAt(RowPosition top, QPoint point);

    // Draws a segment's rows with its top left corner at origin, the bytes
    // from selectedFrom to selectedTo (offsets of the store) selected.
    void draw(QPainter &painter, qsizetype segment, QPointF origin, qsizetype selectedFrom, qsizetype selectedTo,
              const QTextCharFormat &selected, const QRect &area);

private:
    ConsoleStore &store_;
    ConsoleLayouts layouts_;
    HexRows hexRows_;
    bool hex_ = false;
    qsizetype viewRows_ = 0;
    bool stale_ = true;
    RowPosition endTop_;
};
