#pragma once
// The rows of one of the terminal's screens (the main or the alternate) as a
// ring, so that a scroll of the whole screen moves where the ring starts, one
// row, rather than the screen's cells.
#include "terminal/screen/ScreenCell.h"

#include <functional>
#include <vector>

class ScreenBuffer {
public:
    ScreenBuffer(int rows, int cols);

    int rows() const { return int(count_); }
    int cols() const { return cols_; }
    ScreenRow &row(int r) { return rows_[physical(r)]; }
    const ScreenRow &row(int r) const { return rows_[physical(r)]; }

    // Rows top to bottom - 1 move up count rows; the ones that leave the top are
    // handed to leaving first, when it is given, and blank rows of the pen's
    // colours come in at the bottom.
    void scrollUp(int top, int bottom, int count, const CellPen &blank,
                  const std::function<void(const ScreenRow &)> &leaving);
    // Rows top to bottom - 1 move down count rows; blank rows come in at the top.
    void scrollDown(int top, int bottom, int count, const CellPen &blank);
    // Cells of rows top to bottom - 1, columns left to right - 1, become blank.
    void erase(int top, int bottom, int left, int right, const CellPen &blank);
    // The rows from the top leave, as by a scroll of the whole screen.
    void dropTop(int count, const std::function<void(const ScreenRow &)> &leaving);
    // The row comes in at the top, made as wide as the screen, the others
    // moving down one; the bottom row goes.
    void pushTop(ScreenRow row);
    // New sizes keep the cells at the top left.
    void resize(int rows, int cols);
    void clear();

private:
    // Without a division: it is asked for every character written.
    std::size_t physical(int r) const
    {
        const std::size_t at = start_ + std::size_t(r);
        return at < count_ ? at : at - count_;
    }
    void blank(ScreenRow &row, const CellPen &pen) const;

    std::vector<ScreenRow> rows_;
    // rows_.size(), which every character written asks for, without a division.
    std::size_t count_;
    int cols_;
    std::size_t start_ = 0;
};

// A blank cell drawn in the pen's colours.
ScreenCell BlankCell(const CellPen &pen);

// The row cut or widened with blank cells to cols; a wide character cut in
// half at the new edge leaves its half blank.
void FitRow(ScreenRow &row, int cols);
