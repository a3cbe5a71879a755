/*
 * Turns ranges of the terminal's lines, scrollback included, into UTF-8. LinesText and
 * VisibleLinesText both go row by row through RowText, which settles how blanks and wide
 * characters come out. The first joins wrapped rows into one line; the second ends each row with a
 * newline and notes where the cursor falls in the text.
 */
#include "terminal/screen/ScreenText.h"

#include "platform/Utf8.h"
#include "terminal/screen/CellMarks.h"

#include <algorithm>

std::string RowText(const ScreenRow &row, int from, int to, bool trim)
{
    // The to column is exclusive, and one past the row's end is cut to its cells.
    to = std::min<int>(to, int(row.cells.size()));
    std::string text;
    int end = to;
    const auto blank = [&](const ScreenCell &cell) {
        return cell.character == 0 || (cell.character == U' ' && cell.marks == 0);
    };
    while (trim && end > from && blank(row.cells[std::size_t(end) - 1]))
        --end;
    for (int col = std::max(from, 0); col < end; ++col) {
        const ScreenCell &cell = row.cells[std::size_t(col)];
        // The first cell of the wide character has already given its text.
        if (cell.character == kWideTail)
            continue;
        for (const char32_t character : CellText(row, cell))
            AppendUtf8(text, character);
    }
    return text;
}

std::string LinesText(const TerminalScreen &screen, LinePosition from, LinePosition to)
{
    std::string text;
    const std::size_t last = std::min(to.line, screen.lineCount() - 1);
    for (std::size_t line = from.line; line <= last; ++line) {
        const ScreenRow row = screen.line(line);
        const int start = line == from.line ? from.col : 0;
        // The last line stops before to.col and gets no newline.
        if (line == to.line) {
            text += RowText(row, start, to.col, true);
            break;
        }
        // A wrapped row keeps its spaces up to the edge.
        const bool wrapped = line + 1 < screen.lineCount() && screen.line(line + 1).continued;
        text += RowText(row, start, int(row.cells.size()), !wrapped);
        if (!wrapped)
            text += '\n';
    }
    return text;
}

VisibleText VisibleLinesText(const TerminalScreen &screen, std::size_t first, std::size_t count)
{
    VisibleText visible;
    const std::size_t end = std::min(first + count, screen.lineCount());
    const std::size_t cursorLine = screen.scrollbackCount() + std::size_t(screen.cursor().row);
    for (std::size_t line = first; line < end; ++line) {
        const ScreenRow row = screen.line(line);
        const std::string text = RowText(row, 0, int(row.cells.size()), true);
        if (line == cursorLine) {
            visible.cursorRow = int(line - first);
            visible.cursorCol = screen.cursor().col;
            // A byte offset, held to the trimmed row: with "ab" on a wider row and the cursor in
            // column 5, the untrimmed prefix is 5 bytes, but the offset moves on by only 2.
            visible.cursorAt =
                visible.text.size() + std::min(RowText(row, 0, visible.cursorCol, false).size(), text.size());
        }
        visible.text += text;
        visible.text += '\n';
    }
    return visible;
}
