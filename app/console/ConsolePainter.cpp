/*
 * Paints console rows from a given top row down, handing the selection's byte range to the rows,
 * which draw the text. Only segments that touch the area are drawn.
 */
#include "app/console/ConsolePainter.h"

#include "app/console/ConsoleRows.h"

#include <QPainter>
#include <QTextCharFormat>

ConsolePainter::ConsolePainter(QPaintDevice &device, const QPalette &palette) : device_(device), palette_(palette) {}

void ConsolePainter::setSelection(qsizetype from, qsizetype to)
{
    selectedFrom_ = from;
    selectedTo_ = to;
}

void ConsolePainter::paint(ConsoleRows &rows, RowPosition top, const QRect &area)
{
    QPainter painter(&device_);
    painter.setPen(palette_.color(QPalette::Text));
    QTextCharFormat selected;
    selected.setBackground(palette_.brush(QPalette::Highlight));
    selected.setForeground(palette_.brush(QPalette::HighlightedText));

    const qsizetype segments = rows.segmentCount();
    const qsizetype rowHeight = rows.rowHeight();
    // The top segment may begin above the view: with row 3 on top and rows 16 high, y starts at
    // -48.
    qsizetype y = origin_.y() - top.row * rowHeight;
    for (qsizetype segment = top.segment; segment < segments && y <= area.bottom(); ++segment) {
        const qsizetype height = rows.rowCount(segment) * rowHeight;
        // A segment wholly above the area is skipped, but its height still counts.
        if (y + height > area.top())
            rows.draw(painter, segment, QPointF(origin_.x(), qreal(y)), selectedFrom_, selectedTo_, selected, area);
        y += height;
    }
}
