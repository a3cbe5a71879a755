#pragma once
#include "app/console/RowPosition.h"

#include <QColor>
#include <QFont>
#include <QRect>

class ConsoleRows;
class QPaintDevice;
class ReadStamps;

// The margin of receive times before the rows: beside each row that begins a
// line (text view) or beside every row (hex view), the local time of its
// first byte as HH:MM:SS.mmm; blank beside a row whose first byte was written
// rather than received.
class StampMargin {
public:
    // Shown or not, beside the rows of a pane of this font, in the hex view or the text view.
    void configure(bool shown, const QFont &paneFont, bool hex);
    // How much of the view's width it takes: none while it is not shown.
    int width() const { return width_; }

    // Draws the stamps of the rows of a view whose top row is top, the
    // margin's left edge at x, as far as area reaches, a shade of the text's colour.
    void paint(QPaintDevice &device, const QColor &colour, int x, ConsoleRows &rows, RowPosition top,
               const ReadStamps &stamps, const QRect &area) const;

private:
    QFont font_;
    int width_ = 0;
};
