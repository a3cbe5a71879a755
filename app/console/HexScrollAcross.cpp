/*
 * Sets up the horizontal scroll bar for hex rows too wide for the viewport, and switches it off
 * for other text. fit() derives the range from the widest row, and offset() reads back the current
 * shift in pixels.
 */
#include "app/console/HexScrollAcross.h"

#include "app/console/HexRows.h"
#include "terminal/text/HexRowText.h"

#include <QAbstractScrollArea>
#include <QFontMetricsF>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

void HexScrollAcross::fit(bool hex, const QFont &paneFont, int beside, qsizetype size, std::size_t rowBytes)
{
    const Qt::ScrollBarPolicy policy = hex ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    if (area_.horizontalScrollBarPolicy() != policy)
        area_.setHorizontalScrollBarPolicy(policy);
    QScrollBar &bar = *area_.horizontalScrollBar();
    if (!hex) {
        // An empty range also brings the value back to 0, so offset() leaves no shift behind once
        // hex is off.
        bar.setRange(0, 0);
        return;
    }
    if (paneFont != font_ || cell_ == 0) {
        font_ = paneFont;
        cell_ = QFontMetricsF(HexRows::FontFor(paneFont)).horizontalAdvance(QLatin1Char('0'));
    }
    // The last row has the most digits in its offset.
    const qsizetype lastRow = std::max<qsizetype>(0, size - 1) / qsizetype(rowBytes) * qsizetype(rowBytes);
    const std::size_t cells = HexColumnsAt(std::uint64_t(lastRow), rowBytes).glyph(rowBytes);
    // With 100 pixels beside the rows and 76 cells of 8 pixels, the width is 708; a viewport of
    // 500 then scrolls from 0 to 208.
    const int width = beside + int(std::ceil(cell_ * qreal(cells)));
    const int view = area_.viewport()->width();
    bar.setRange(0, std::max(0, width - view));
    bar.setPageStep(std::max(1, view));
    bar.setSingleStep(std::max(1, int(std::ceil(cell_))));
}

int HexScrollAcross::offset() const
{
    return area_.horizontalScrollBar()->value();
}
