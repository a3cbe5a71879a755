#include "app/console/ConsoleRepaint.h"

#include "app/console/ConsoleRows.h"

#include <algorithm>

std::optional<ConsoleRepaint::Scroll> ConsoleRepaint::frameScroll(ConsoleRows &rows, RowPosition top,
                                                                  qsizetype viewRows, QSize viewport) const
{
    if (!painted_.valid || painted_.viewport != viewport)
        return std::nullopt;
    const qsizetype shift = rows.rowsDown(painted_.top, top, viewRows);
    if (shift < 0)
        return std::nullopt;
    // The row that was last may have grown, and every row below it is new.
    const int rowHeight = rows.rowHeight();
    return Scroll{int(shift) * rowHeight, int(std::max<qsizetype>(0, painted_.lastRowFromTop - shift)) * rowHeight};
}

bool ConsoleRepaint::paintBegins(ConsoleRows &rows, RowPosition top, qsizetype viewRows, qsizetype size, QSize viewport,
                                 bool whole)
{
    if (whole) {
        const qsizetype lastRowFromTop = rows.rowsDown(top, rows.lastRow(), viewRows);
        painted_ = Painted{true, top, lastRowFromTop < 0 ? viewRows : lastRowFromTop, size, viewport};
        return false;
    }
    if (painted_.valid && painted_.top == top && painted_.size == size)
        return false;
    painted_.valid = false;
    return true;
}
