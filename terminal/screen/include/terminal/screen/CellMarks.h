#pragma once
// The marks a cell carries on its character (ScreenCell::marks): read, set,
// carried with the cell into another row, and the cell's text.
#include "terminal/screen/ScreenCell.h"

#include <cstddef>
#include <string>
#include <string_view>

// At most this many marks on one cell: a flood of them on one character
// cannot grow a row without bound, the rest are left out.
inline constexpr std::size_t kMostCellMarks = 8;

std::u32string_view CellMarks(const ScreenRow &row, const ScreenCell &cell);
// The cell at col gets these marks; none when the row already points at as
// many other sets as a cell can tell apart.
void SetCellMarks(ScreenRow &row, int col, std::u32string marks);
// The cell at col of `to` becomes `cell` of `from`, with its marks.
void PutCell(ScreenRow &to, int col, const ScreenRow &from, const ScreenCell &cell);
// What the cell shows and copies: its character (a space for a blank cell), then its marks.
std::u32string CellText(const ScreenRow &row, const ScreenCell &cell);
