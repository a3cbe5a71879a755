/*
 * Stores marks per row instead of per cell: a cell holds an 8-bit number, 0 for none, otherwise
 * one more than the position of its set in row.marks. Cells with equal marks share a set. When the
 * numbers run out, SetCellMarks compacts the table and renumbers the cells.
 */
#include "terminal/screen/CellMarks.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t kMostSets = std::numeric_limits<std::uint8_t>::max();

// Sets no cell points at any more (their cells were written over or blanked) leave the row.
void DropUnusedSets(ScreenRow &row)
{
    // Serves first as a used flag, then as the new number: if cells use sets 1 and 3 of three, set
    // 3 becomes 2.
    std::vector<std::uint8_t> renumbered(row.marks.size() + 1, 0);
    for (const ScreenCell &cell : row.cells)
        renumbered[cell.marks] = 1;
    std::vector<std::u32string> kept;
    for (std::size_t set = 1; set < renumbered.size(); ++set) {
        if (renumbered[set]) {
            kept.push_back(std::move(row.marks[set - 1]));
            renumbered[set] = std::uint8_t(kept.size());
        }
    }
    // Cells without marks flagged this entry too; left at 1, it would give them the first set.
    renumbered[0] = 0;
    for (ScreenCell &cell : row.cells)
        cell.marks = renumbered[cell.marks];
    row.marks = std::move(kept);
}

} // namespace

std::u32string_view CellMarks(const ScreenRow &row, const ScreenCell &cell)
{
    if (cell.marks == 0)
        return {};
    return row.marks[cell.marks - 1];
}

void SetCellMarks(ScreenRow &row, int col, std::u32string marks)
{
    // Cleared before any compaction, so that a set used by this cell alone can give up its place.
    row.cells[std::size_t(col)].marks = 0;
    if (marks.empty())
        return;
    auto found = std::find(row.marks.begin(), row.marks.end(), marks);
    if (found == row.marks.end()) {
        if (row.marks.size() >= kMostSets)
            DropUnusedSets(row);
        // Still full means that cells use all 255 sets; this cell then stays without marks.
        if (row.marks.size() >= kMostSets)
            return;
        row.marks.push_back(std::move(marks));
        found = row.marks.end() - 1;
    }
    row.cells[std::size_t(col)].marks = std::uint8_t(found - row.marks.begin() + 1);
}

void PutCell(ScreenRow &to, int col, const ScreenRow &from, const ScreenCell &cell)
{
    to.cells[std::size_t(col)] = cell;
    // The number just copied refers to from's table, so the marks are looked up there and entered
    // anew in to's.
    SetCellMarks(to, col, std::u32string(CellMarks(from, cell)));
}

std::u32string CellText(const ScreenRow &row, const ScreenCell &cell)
{
    std::u32string text(1, cell.character == 0 ? U' ' : cell.character);
    text += CellMarks(row, cell);
    return text;
}
