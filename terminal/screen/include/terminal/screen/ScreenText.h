#pragma once
// The terminal view's rows as plain text, for copy and for whoever reads the
// screen aloud: UTF-8, no escape sequences, blank cells at a row's end left
// out, a wrapped line whole.
#include "terminal/screen/TerminalScreen.h"

#include <cstddef>
#include <string>

struct LinePosition {
    std::size_t line = 0;
    int col = 0;
};

// The characters of a row's columns from `from` to `to` - 1, blank cells as
// spaces; trimmed: without the blanks at the end.
std::string RowText(const ScreenRow &row, int from, int to, bool trim);

// The text from one cell of the scrollback and screen (TerminalScreen::line)
// up to another, not including it; rows end in '\n' unless the next goes on
// from them.
std::string LinesText(const TerminalScreen &screen, LinePosition from, LinePosition to);

// The rows of lines first to first + count - 1, each ending in '\n', as they
// show; with the cursor's place among them for those that read the screen
// (row -1 when it is out of view): its cell, and where it falls in the text,
// which wide characters and marks before it keep from being its column.
struct VisibleText {
    std::string text;
    int cursorRow = -1;
    int cursorCol = 0;
    // Bytes of text before the cursor, at most to the end of its row's text.
    std::size_t cursorAt = 0;
};
VisibleText VisibleLinesText(const TerminalScreen &screen, std::size_t first, std::size_t count);
