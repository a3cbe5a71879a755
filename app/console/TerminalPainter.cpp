/*
 * Draws the visible part of the terminal grid, from the first line touching the area to the last.
 * For each line, shownRow() supplies cells, selection and cursor, lookAt() settles how a cell
 * looks, and neighbours of equal look form a run sharing one background fill, font and pen. Text
 * is then placed by column, ASCII in pieces and other characters singly.
 */
#include "app/console/TerminalView.h"
#include "terminal/screen/CellMarks.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPalette>

#include <algorithm>

// How the terminal view draws its cells: runs of cells of one look, each
// character in its own cell so that the grid holds whatever the font does.

namespace {

struct CellLook {
    QColor foreground;
    QColor background;
    bool bold = false;
    bool underline = false;
    bool italic = false;
    bool strike = false;

    // Decides where a run ends. A new field has to be compared here as well, or cells differing in
    // it would be drawn with the look of the run's first cell.
    bool operator==(const CellLook &other) const
    {
        return foreground == other.foreground && background == other.background && bold == other.bold &&
               underline == other.underline && italic == other.italic && strike == other.strike;
    }
};

// Bold text in one of the first eight palette colours takes the colour eight places on, so index 1
// becomes 9. Direct colours and the fallback are not brightened.
QColor ColourOf(const TerminalScreen &screen, const CellColour &colour, const QColor &fallback, bool bright)
{
    switch (colour.kind) {
    case CellColour::Indexed: {
        const Rgb rgb = screen.paletteColour(bright && colour.index < 8 ? colour.index + 8 : colour.index);
        return QColor(rgb.red, rgb.green, rgb.blue);
    }
    case CellColour::Rgb:
        return QColor(colour.red, colour.green, colour.blue);
    case CellColour::Default:
        break;
    }
    return fallback;
}

} // namespace

void TerminalView::paint(QPainter &painter, const QPalette &palette, QPoint origin, std::size_t top,
                         const QRect &area) const
{
    const QColor text = palette.color(QPalette::Text);
    const QColor base = palette.color(QPalette::Base);
    // drawText() places text by its baseline, so the ascent is added to the top of the row.
    const qreal ascent = QFontMetricsF(font_).ascent();
    const TerminalScreen &screen = this->screen();
    const int cols = screen.cols();
    // Skips the lines above the area: an area top of 45 with the origin at 5 and rows of 20 starts
    // at top + 2. The maximum keeps an area above the origin from giving a negative count.
    const std::size_t first = top + std::size_t(std::max(0, (area.top() - origin.y()) / rowHeight_));

    const auto lookAt = [&](const ShownRow &row, int col) {
        const CellPen &pen = row.cells[std::size_t(col)].pen;
        CellLook look;
        look.foreground = ColourOf(screen, pen.foreground, text, pen.bold);
        look.background = ColourOf(screen, pen.background, base, false);
        look.bold = pen.bold;
        look.underline = pen.underline;
        look.italic = pen.italic;
        look.strike = pen.strike;
        // A reversed cell on a reversed screen comes out normal, since the two cancel.
        if (pen.reverse != screen.reversed())
            std::swap(look.foreground, look.background);
        // The order matters: selection colours replace whatever reversal gave, and the cursor
        // swaps last, so it still stands out inside a selection.
        if (col >= row.selectedFrom && col < row.selectedTo) {
            look.foreground = palette.color(QPalette::HighlightedText);
            look.background = palette.color(QPalette::Highlight);
        }
        if (col == row.cursorCol)
            std::swap(look.foreground, look.background);
        return look;
    };

    for (std::size_t line = first; line < screen.lineCount(); ++line) {
        const qreal y = origin.y() + qreal(line - top) * rowHeight_;
        if (y > area.bottom())
            break;
        const ShownRow row = shownRow(line);
        for (int col = 0; col < cols;) {
            const CellLook look = lookAt(row, col);
            int end = col + 1;
            while (end < cols && lookAt(row, end) == look)
                ++end;
            const qreal x = origin.x() + col * cellWidth_;
            // The whole run's background is filled before its text, so a glyph reaching over a
            // cell border within the run is not covered by the next cell.
            painter.fillRect(QRectF(x, y, (end - col) * cellWidth_, rowHeight_), look.background);
            QFont font = font_;
            font.setBold(look.bold);
            font.setUnderline(look.underline);
            font.setItalic(look.italic);
            font.setStrikeOut(look.strike);
            painter.setFont(font);
            painter.setPen(look.foreground);
            // ASCII in runs, anything else in its own cell, where the font may not keep the grid.
            QString ascii;
            int asciiStart = col;
            // Draws the ASCII gathered so far at the column where it began. It must run before the
            // pen and font change for the next run, hence the call after the loop.
            const auto flush = [&](int at) {
                if (!ascii.isEmpty())
                    painter.drawText(QPointF(origin.x() + asciiStart * cellWidth_, y + ascent), ascii);
                ascii.clear();
                asciiStart = at;
            };
            for (int c = col; c < end && std::size_t(c) < row.cells.size(); ++c) {
                const ScreenCell &cell = row.cells[std::size_t(c)];
                const char32_t character = cell.character;
                // Blank cells need no text beyond the background already filled. They also split
                // the ASCII: in "ab cd" from column 0, "ab" is drawn at column 0 and "cd" at
                // column 3, so a drift in the font's widths does not carry over.
                if (cell.marks == 0 && (character == 0 || character == U' ' || character == kWideTail)) {
                    flush(c + 1);
                } else if (cell.marks == 0 && character < 0x80) {
                    if (ascii.isEmpty())
                        asciiStart = c;
                    ascii += QChar(char16_t(character));
                } else {
                    flush(c + 1);
                    const std::u32string shown = CellText(row, cell);
                    // fromUcs4() turns characters above U+FFFF into surrogate pairs, which a
                    // single QChar could not hold.
                    painter.drawText(QPointF(origin.x() + c * cellWidth_, y + ascent),
                                     QString::fromUcs4(shown.data(), qsizetype(shown.size())));
                }
            }
            flush(end);
            col = end;
        }
    }
}
