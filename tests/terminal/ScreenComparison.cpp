/*
 * Compares two screens from the top of the scrollback down and returns at the first line or cell
 * that differs, naming the place after the caller's words. An ASSERT leaves only this function, so
 * the calling test runs on after a failure.
 */
#include "ScreenComparison.h"

#include "terminal/screen/CellMarks.h"

#include <gtest/gtest.h>

void ExpectSameScreens(const TerminalScreen &a, const TerminalScreen &b, const std::string &what)
{
    ASSERT_EQ(a.lineCount(), b.lineCount()) << what;
    for (std::size_t line = 0; line < a.lineCount(); ++line) {
        const ScreenRow rowA = a.line(line);
        const ScreenRow rowB = b.line(line);
        // Checked before the cells are read, because the loop below indexes both rows by the width
        // of the first.
        ASSERT_EQ(rowA.cells.size(), rowB.cells.size()) << what << " line " << line;
        for (std::size_t col = 0; col < rowA.cells.size(); ++col) {
            ASSERT_EQ(rowA.cells[col].character, rowB.cells[col].character) << what << " " << line << ":" << col;
            ASSERT_TRUE(rowA.cells[col].pen == rowB.cells[col].pen) << what << " " << line << ":" << col;
            ASSERT_TRUE(CellMarks(rowA, rowA.cells[col]) == CellMarks(rowB, rowB.cells[col]))
                << what << " " << line << ":" << col;
        }
    }
    EXPECT_EQ(a.cursor().row, b.cursor().row) << what;
    EXPECT_EQ(a.cursor().col, b.cursor().col) << what;
}
