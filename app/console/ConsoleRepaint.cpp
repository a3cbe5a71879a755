/*
 * Saves painting by moving the pixels of the last recorded paint and drawing only from its last
 * row down. paintFrame() chooses between that and a full repaint, and paintBegins() records what
 * the next frame is compared with.
 */
#include "app/console/ConsoleRepaint.h"

#include "app/console/ConsoleRows.h"

#include <QRegion>
#include <QWidget>

#include <algorithm>

std::optional<ConsoleRepaint::Scroll> ConsoleRepaint::frameScroll(ConsoleRows &rows, RowPosition top,
                                                                  qsizetype viewRows, QSize viewport) const
{
    if (!painted_.valid || painted_.viewport != viewport)
        return std::nullopt;
    // Negative when the top went up or down by more than a view, where no pixels can be reused.
    const qsizetype shift = rows.rowsDown(painted_.top, top, viewRows);
    if (shift < 0)
        return std::nullopt;
    // The row that was last may have grown, and every row below it is new.
    const int rowHeight = rows.rowHeight();
    // If the last row was 9 below the top, the top moved down 2 and rows are 20 high, the pixels
    // move by 40 and painting starts at 140.
    return Scroll{int(shift) * rowHeight, int(std::max<qsizetype>(0, painted_.lastRowFromTop - shift)) * rowHeight};
}

void ConsoleRepaint::paintFrame(QWidget &viewport, ConsoleRows &rows, RowPosition top, qsizetype viewRows)
{
    const auto scroll = viewport.isVisible() ? frameScroll(rows, top, viewRows, viewport.size()) : std::nullopt;
    // repaint() paints before it returns, so the flag tells paintBegins() that a partial region
    // still completes the view.
    paintingFrame_ = true;
    if (!scroll) {
        viewport.repaint();
    } else {
        if (scroll->movedBy > 0)
            viewport.scroll(0, -scroll->movedBy);
        viewport.repaint(QRect(0, scroll->fromY, viewport.width(), viewport.height() - scroll->fromY));
    }
    paintingFrame_ = false;
}

void ConsoleRepaint::paintBegins(QWidget &viewport, const QRegion &region, ConsoleRows &rows, RowPosition top,
                                 qsizetype viewRows, qsizetype size)
{
    if (paintingFrame_ || QRegion(viewport.rect()).subtracted(region).isEmpty()) {
        const qsizetype lastRowFromTop = rows.rowsDown(top, rows.lastRow(), viewRows);
        painted_ = Painted{true, top, lastRowFromTop < 0 ? viewRows : lastRowFromTop, size, viewport.size()};
        return;
    }
    if (painted_.valid && painted_.top == top && painted_.size == size)
        return;
    // An exposed piece painted with a view the rest does not show yet.
    painted_.valid = false;
    viewport.update();
}
