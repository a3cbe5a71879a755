/*
 * Keeps a copy of the rows last painted and repaints what differs, scrolling the pixels where rows
 * have moved up. paintFrame() compares the new state with painted_ and paints at once;
 * paintBegins() handles paints that come from elsewhere and keeps painted_ true to the screen.
 * paintingFrame_ tells the two apart. Row hashes make the comparison quick, and whole rows are
 * compared before pixels are reused.
 */
#include "app/console/TerminalRepaint.h"
#include "terminal/screen/CellMarks.h"

#include <QRegion>
#include <QWidget>

#include <algorithm>

namespace {

// A step in the manner of FNV-1a, taking a whole 64-bit value at a time. The result depends on the
// order of the values, so the same cells in another order normally hash differently.
void Mix(std::uint64_t &hash, std::uint64_t value)
{
    hash = (hash ^ value) * 0x100000001B3ULL;
}

std::uint64_t ColourKey(const CellColour &colour)
{
    return std::uint64_t(colour.kind) << 32 | std::uint64_t(colour.index) << 24 | std::uint64_t(colour.red) << 16 |
           std::uint64_t(colour.green) << 8 | colour.blue;
}

// Equal rows hash alike; rows drawn are compared whole before they are reused.
std::uint64_t HashOf(const ShownRow &row)
{
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    for (const ScreenCell &cell : row.cells) {
        const CellPen &pen = cell.pen;
        Mix(hash, cell.character);
        // The shift by 8 leaves the low bits free for the five pen flags.
        Mix(hash, ColourKey(pen.foreground) << 8 | pen.bold | pen.underline << 1 | pen.italic << 2 | pen.reverse << 3 |
                      pen.strike << 4);
        Mix(hash, ColourKey(pen.background));
        // Only the length of the marks is mixed in. Rows differing in the marks themselves may
        // hash alike, and the full comparison in rowsToDraw() tells them apart.
        if (cell.marks != 0)
            Mix(hash, CellMarks(row, cell).size());
    }
    Mix(hash, std::uint64_t(row.cells.size()));
    Mix(hash, std::uint64_t(std::int64_t(row.cursorCol)));
    Mix(hash, std::uint64_t(row.selectedFrom) << 32 | std::uint32_t(row.selectedTo));
    return hash;
}

} // namespace

TerminalRepaint::Painted TerminalRepaint::Shown(const QWidget &viewport, const TerminalView &view, std::size_t top,
                                                QPoint origin)
{
    Painted shown;
    shown.valid = true;
    shown.viewport = viewport.size();
    shown.origin = origin;
    shown.rowHeight = view.rowHeight();
    shown.cols = view.screen().cols();
    shown.reversed = view.screen().reversed();
    // The row cut off at the bottom too.
    const int rows = (viewport.height() - origin.y() + view.rowHeight() - 1) / view.rowHeight();
    for (int row = 0; row < rows; ++row) {
        shown.rows.push_back(view.shownRow(top + std::size_t(row)));
        shown.hashes.push_back(HashOf(shown.rows.back()));
    }
    return shown;
}

bool TerminalRepaint::SameFrame(const Painted &a, const Painted &b)
{
    return a.valid && b.valid && a.viewport == b.viewport && a.origin == b.origin && a.rowHeight == b.rowHeight &&
           a.cols == b.cols && a.reversed == b.reversed && a.rows.size() == b.rows.size();
}

// Lists the rows that scrolling up by shift rows would not put right. Both arguments must belong
// to the same frame, as the old and new rows are indexed by one count.
std::vector<int> TerminalRepaint::rowsToDraw(const Painted &now, int shift) const
{
    std::vector<int> rows;
    const int count = int(now.rows.size());
    for (int row = 0; row < count; ++row) {
        const auto was = std::size_t(row + shift);
        // Rows past the old bottom have nothing to reuse; testing that first also keeps the index
        // within painted_.
        if (row + shift >= count || painted_.hashes[was] != now.hashes[std::size_t(row)] ||
            !(painted_.rows[was] == now.rows[std::size_t(row)]))
            rows.push_back(row);
    }
    return rows;
}

void TerminalRepaint::paintFrame(QWidget &viewport, const TerminalView &view, std::size_t top, QPoint origin)
{
    // A hidden viewport holds no pixels to build on, so the record is dropped and a full update is
    // requested.
    if (!viewport.isVisible()) {
        forget();
        viewport.update();
        return;
    }
    Painted now = Shown(viewport, view, top, origin);
    paintingFrame_ = true;
    if (!SameFrame(painted_, now)) {
        // painted_ is replaced before the repaint, because paintBegins() returns early while
        // paintingFrame_ is set and will not record it.
        painted_ = std::move(now);
        viewport.repaint();
        paintingFrame_ = false;
        return;
    }
    // The move that leaves the fewest rows to draw, found by the rows' hashes.
    const int count = int(now.rows.size());
    int shift = 0;
    int fewest = count + 1;
    for (int by = 0; by < count && by < fewest; ++by) {
        // Moving up by some rows exposes as many at the bottom, so the count starts there. If 24
        // differing rows have all moved up by one, no move costs 24 and a move of 1 costs 1, which
        // ends the search.
        int changed = by;
        for (int row = 0; row + by < count && changed < fewest; ++row)
            changed += painted_.hashes[std::size_t(row + by)] != now.hashes[std::size_t(row)];
        if (changed < fewest) {
            fewest = changed;
            shift = by;
        }
    }
    const int rowHeight = view.rowHeight();
    QRegion region;
    // The region has to be worked out while painted_ still holds the old rows.
    for (const int row : rowsToDraw(now, shift))
        region += QRect(0, origin.y() + row * rowHeight, viewport.width(), rowHeight);
    painted_ = std::move(now);
    // The old pixels move up first; the repaint then fills in the rows that the move did not
    // supply.
    if (shift > 0)
        viewport.scroll(0, -shift * rowHeight);
    if (!region.isEmpty())
        viewport.repaint(region);
    paintingFrame_ = false;
}

void TerminalRepaint::paintBegins(QWidget &viewport, const QRegion &region, const TerminalView &view, std::size_t top,
                                  QPoint origin)
{
    // repaint() paints before it returns, so this paint belongs to paintFrame(), which has already
    // recorded the rows.
    if (paintingFrame_)
        return;
    Painted now = Shown(viewport, view, top, origin);
    // A paint covering the whole viewport leaves no old pixels, so the new state can be recorded
    // whatever was there before.
    if (QRegion(viewport.rect()).subtracted(region).isEmpty()) {
        painted_ = std::move(now);
        return;
    }
    // A partial paint is enough when the view still matches the record. Otherwise new and old rows
    // would stand side by side, so the record is dropped and the whole viewport is painted again.
    if (SameFrame(painted_, now) && painted_.hashes == now.hashes && painted_.rows == now.rows)
        return;
    // An exposed piece painted with a view the rest does not show yet.
    forget();
    viewport.update();
}
