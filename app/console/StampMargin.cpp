/*
 * Measures and paints the column of receive stamps beside the rows. configure() must run first: it
 * sets font_ and width_, and a width of 0 means that the margin is off and paint() draws nothing.
 */
#include "app/console/StampMargin.h"

#include "app/console/ConsoleRows.h"
#include "app/console/HexRows.h"
#include "terminal/history/ReadStamps.h"
#include "terminal/text/ReceiveStamp.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

void StampMargin::configure(bool shown, const QFont &paneFont, bool hex)
{
    if (!shown) {
        width_ = 0;
        return;
    }
    const QFont font = hex ? HexRows::FontFor(paneFont) : paneFont;
    // Switching the margin off sets the width to 0, so switching it on again measures anew even in
    // the same font.
    if (width_ > 0 && font == font_)
        return;
    font_ = font;
    // A stamp and a space's gap before the text.
    const QFontMetricsF metrics(font_);
    // Digits are measured as zeros and the width is rounded up to whole pixels.
    width_ = int(std::ceil(metrics.horizontalAdvance(QStringLiteral("00:00:00.000 "))));
}

void StampMargin::paint(QPaintDevice &device, const QColor &colour, int x, ConsoleRows &rows, RowPosition top,
                        const ReadStamps &stamps, const QRect &area) const
{
    if (width_ == 0 || area.left() >= x + width_)
        return;
    QPainter painter(&device);
    painter.setFont(font_);
    // Dimmer than the text it stands beside.
    QColor dimmed = colour;
    dimmed.setAlpha(160);
    painter.setPen(dimmed);
    const int rowHeight = rows.rowHeight();
    const qreal ascent = QFontMetricsF(font_).ascent();
    const RowPosition last = rows.lastRow();
    RowPosition at = top;
    for (int y = 0; y <= area.bottom(); y += rowHeight) {
        // Rows above the area are not drawn but still stepped over, since the position must move
        // one row at a time from top.
        if (y + rowHeight > area.top()) {
            // A row without a first byte, or whose first byte has no stamp, leaves its place
            // blank.
            const std::optional<qsizetype> first = rows.firstByteOf(at);
            const std::optional<std::int64_t> stamp = first ? stamps.at(std::uint64_t(*first)) : std::nullopt;
            if (stamp)
                painter.drawText(QPointF(x, y + ascent), QString::fromStdString(StampText(*stamp)));
        }
        // Checked before moving on, so the walk ends at the last row even when the area reaches
        // below it.
        if (at == last)
            break;
        at = rows.moved(at, 1);
    }
}
