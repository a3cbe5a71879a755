/*
 * Keeps the screen's rows in a ring whose top row is at start_, so scrolling the whole screen
 * moves that index, while scrolling a part swaps rows. Either way the rows that come free are then
 * blanked. Row and column ranges exclude their end. Rows scrolled off the top can be handed to a
 * callback first, and pushTop puts a row back.
 */
#include "terminal/screen/ScreenBuffer.h"

#include <algorithm>
#include <utility>

ScreenCell BlankCell(const CellPen &pen)
{
    // Bold, underline, reverse and the other attributes stay at their defaults; just the colours
    // carry over to blank space.
    ScreenCell cell;
    cell.pen.foreground = pen.foreground;
    cell.pen.background = pen.background;
    return cell;
}

void FitRow(ScreenRow &row, int cols)
{
    // The cut would fall between a wide character and its tail, so the half that stays is blanked.
    if (std::size_t(cols) < row.cells.size() && row.cells[std::size_t(cols)].character == kWideTail)
        row.cells[std::size_t(cols) - 1] = BlankCell(row.cells[std::size_t(cols) - 1].pen);
    row.cells.resize(std::size_t(cols));
}

ScreenBuffer::ScreenBuffer(int rows, int cols)
    : rows_(std::size_t(std::max(1, rows))), count_(rows_.size()), cols_(std::max(1, cols))
{
    for (ScreenRow &row : rows_)
        row.cells.resize(std::size_t(cols_));
}

void ScreenBuffer::blank(ScreenRow &row, const CellPen &pen) const
{
    row.cells.assign(std::size_t(cols_), BlankCell(pen));
    row.marks.clear();
    row.continued = false;
}

void ScreenBuffer::scrollUp(int top, int bottom, int count, const CellPen &pen,
                            const std::function<void(const ScreenRow &)> &leaving)
{
    count = std::min(count, bottom - top);
    if (count <= 0)
        return;
    // Rows are handed over top first, before the blanking below destroys them.
    if (leaving)
        for (int r = top; r < top + count; ++r)
            leaving(row(r));
    if (top == 0 && bottom == rows()) {
        // With 24 rows, start_ at 23 and a count of 3, the new start is 26 % 24 = 2; the three old
        // top rows are now the bottom ones.
        start_ = (start_ + std::size_t(count)) % rows_.size();
    } else {
        for (int r = top; r + count < bottom; ++r)
            std::swap(row(r), row(r + count));
    }
    for (int r = bottom - count; r < bottom; ++r)
        blank(row(r), pen);
}

void ScreenBuffer::scrollDown(int top, int bottom, int count, const CellPen &pen)
{
    count = std::min(count, bottom - top);
    if (count <= 0)
        return;
    if (top == 0 && bottom == rows()) {
        // Adding the size first keeps the unsigned subtraction from wrapping: with 24 rows, start_
        // at 1 and a count of 3, the new start is 22.
        start_ = (start_ + rows_.size() - std::size_t(count) % rows_.size()) % rows_.size();
    } else {
        // Goes from the bottom up, so that each row reaches its final place before the freed ones
        // gather at the top.
        for (int r = bottom - 1; r - count >= top; --r)
            std::swap(row(r), row(r - count));
    }
    for (int r = top; r < top + count; ++r)
        blank(row(r), pen);
}

void ScreenBuffer::erase(int top, int bottom, int left, int right, const CellPen &pen)
{
    top = std::max(top, 0);
    bottom = std::min(bottom, rows());
    left = std::max(left, 0);
    right = std::min(right, cols_);
    for (int r = top; r < bottom; ++r) {
        ScreenRow &target = row(r);
        // std::max makes a range whose right lies before its left empty.
        std::fill(target.cells.begin() + left, target.cells.begin() + std::max(left, right), BlankCell(pen));
        // With its first cell gone, the row no longer continues the line above.
        if (left == 0)
            target.continued = false;
    }
}

void ScreenBuffer::dropTop(int count, const std::function<void(const ScreenRow &)> &leaving)
{
    scrollUp(0, rows(), count, CellPen(), leaving);
}

void ScreenBuffer::pushTop(ScreenRow pushed)
{
    // The bottom row's content is lost here, so a caller that needs it has to grow the screen
    // first.
    scrollDown(0, rows(), 1, CellPen());
    FitRow(pushed, cols_);
    row(0) = std::move(pushed);
}

void ScreenBuffer::resize(int rows, int cols)
{
    rows = std::max(1, rows);
    cols = std::max(1, cols);
    std::vector<ScreenRow> resized(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        ScreenRow &target = resized[std::size_t(r)];
        // Rows are taken in screen order, which is why start_ returns to 0. A smaller height loses
        // the bottom rows; dropTop beforehand makes the top ones leave instead.
        if (r < this->rows())
            target = std::move(row(r));
        FitRow(target, cols);
    }
    rows_ = std::move(resized);
    count_ = rows_.size();
    cols_ = cols;
    start_ = 0;
}

void ScreenBuffer::clear()
{
    for (ScreenRow &row : rows_)
        blank(row, CellPen());
}
