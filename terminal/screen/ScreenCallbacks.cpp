#include "ScreenVterm.h"
#include "terminal/screen/CellMarks.h"

#include <algorithm>
#include <string>
#include <vector>

// libvterm's state layer calls these as it reads the bytes; each brings our
// rows up to what the state says and returns 1, handled. Characters waiting
// in the run go onto the cells first.

namespace {

TerminalScreen &ScreenOf(void *user)
{
    return *static_cast<TerminalScreen *>(user);
}

int Nothing(void *)
{
    return 1;
}

int NoLineInfo(int, const VTermLineInfo *, const VTermLineInfo *, void *)
{
    return 1;
}

} // namespace

const VTermStateCallbacks TerminalScreen::Callbacks::kState = {
    &PutGlyph,   &MoveCursor,  &ScrollRect, &MoveRect, &Erase,      &InitPen,
    &SetPenAttr, &SetTermProp, &Nothing,    &Resize,   &NoLineInfo,
};

const VTermParserCallbacks TerminalScreen::Callbacks::kFallbacks = {
    nullptr, nullptr, nullptr, &UnrecognisedCsi, nullptr, nullptr, nullptr,
};

void TerminalScreen::Callbacks::Output(const char *bytes, std::size_t size, void *user)
{
    ScreenOf(user).replies_.append(bytes, size);
}

int TerminalScreen::Callbacks::MoveCursor(VTermPos pos, VTermPos, int visible, void *user)
{
    TerminalScreen &s = ScreenOf(user);
    s.writeGlyphs();
    s.cursor_ = {pos.row, pos.col};
    s.cursorVisible_ = visible != 0;
    // After a character at the edge the cursor stays on it, until the next wraps.
    if (pos.row != s.lastGlyph_.row || pos.col != s.lastGlyph_.col)
        s.lastGlyph_ = {-1, -1};
    return 1;
}

int TerminalScreen::Callbacks::ScrollRect(VTermRect rect, int downward, int rightward, void *user)
{
    TerminalScreen &s = ScreenOf(user);
    s.writeGlyphs();
    ScreenBuffer &screen = s.screen();
    s.markBase_ = {-1, -1};
    // Sideways or part of the width: libvterm moves and erases the cells instead.
    if (rightward != 0 || rect.start_col != 0 || rect.end_col != screen.cols())
        return 0;
    if (downward > 0) {
        const bool keep = !s.altScreen_ && rect.start_row == 0;
        screen.scrollUp(rect.start_row, rect.end_row, downward, s.written_.pen, [&](const ScreenRow &row) {
            if (keep)
                s.scrollback_.push(row);
        });
        s.lastGlyph_.row -= downward;
    } else if (downward < 0) {
        screen.scrollDown(rect.start_row, rect.end_row, -downward, s.written_.pen);
    }
    return 1;
}

int TerminalScreen::Callbacks::MoveRect(VTermRect dest, VTermRect src, void *user)
{
    TerminalScreen &s = ScreenOf(user);
    s.writeGlyphs();
    ScreenBuffer &screen = s.screen();
    s.markBase_ = {-1, -1};
    const int rows = src.end_row - src.start_row;
    const int cols = src.end_col - src.start_col;
    // The source rows whole, as the rectangles may overlap and the marks are the row's.
    std::vector<ScreenRow> moved;
    for (int r = 0; r < rows; ++r)
        moved.push_back(screen.row(src.start_row + r));
    for (int r = 0; r < rows; ++r) {
        const ScreenRow &from = moved[std::size_t(r)];
        ScreenRow &to = screen.row(dest.start_row + r);
        for (int c = 0; c < cols; ++c)
            PutCell(to, dest.start_col + c, from, from.cells[std::size_t(src.start_col + c)]);
    }
    return 1;
}

int TerminalScreen::Callbacks::Erase(VTermRect rect, int, void *user)
{
    TerminalScreen &s = ScreenOf(user);
    s.writeGlyphs();
    s.screen().erase(rect.start_row, rect.end_row, rect.start_col, rect.end_col, s.written_.pen);
    if (s.markBase_.row >= rect.start_row && s.markBase_.row < rect.end_row && s.markBase_.col >= rect.start_col &&
        s.markBase_.col < rect.end_col)
        s.markBase_ = {-1, -1};
    return 1;
}

int TerminalScreen::Callbacks::InitPen(void *user)
{
    ScreenOf(user).writeGlyphs();
    ScreenOf(user).written_.pen = CellPen();
    return 1;
}

int TerminalScreen::Callbacks::SetPenAttr(VTermAttr attr, VTermValue *value, void *user)
{
    ScreenOf(user).writeGlyphs();
    SetPenAttribute(ScreenOf(user).written_.pen, attr, *value);
    return 1;
}

int TerminalScreen::Callbacks::SetTermProp(VTermProp prop, VTermValue *value, void *user)
{
    TerminalScreen &s = ScreenOf(user);
    s.writeGlyphs();
    switch (prop) {
    case VTERM_PROP_CURSORVISIBLE:
        s.cursorVisible_ = value->boolean != 0;
        break;
    case VTERM_PROP_ALTSCREEN:
        if ((value->boolean != 0) != s.altScreen_) {
            s.altScreen_ = value->boolean != 0;
            s.markBase_ = {-1, -1};
            if (s.altScreen_)
                s.alternate_.clear();
        }
        break;
    case VTERM_PROP_REVERSE:
        s.reversed_ = value->boolean != 0;
        break;
    default:
        break;
    }
    return 1;
}

int TerminalScreen::Callbacks::Resize(int rows, int cols, VTermPos *delta, void *user)
{
    TerminalScreen &s = ScreenOf(user);
    s.writeGlyphs();
    const int grown = rows - s.rows();
    // Fewer rows: those above the cursor leave the top, so that it stays on its line.
    const int excess = s.cursor_.row + 1 - rows;
    if (excess > 0) {
        s.screen().dropTop(excess, [&](const ScreenRow &row) {
            if (!s.altScreen_)
                s.scrollback_.push(row);
        });
        delta->row -= excess;
    }
    s.main_.resize(rows, cols);
    s.alternate_.resize(rows, cols);
    // More rows: as many as there are come back from the scrollback above the
    // main screen's, which keep the bottom, the cursor moving down with its row.
    for (int r = 0; r < grown && !s.altScreen_ && s.scrollback_.size() > 0; ++r) {
        s.main_.pushTop(s.scrollback_.takeNewest());
        ++delta->row;
    }
    s.lastGlyph_ = {-1, -1};
    s.markBase_ = {-1, -1};
    return 1;
}

// CSI 18 t, the text area's size in characters, which libvterm leaves to the program.
int TerminalScreen::Callbacks::UnrecognisedCsi(const char *leader, const long args[], int argcount,
                                               const char *intermed, char command, void *user)
{
    if (command != 't' || (leader && *leader) || (intermed && *intermed) || argcount < 1 || CSI_ARG(args[0]) != 18)
        return 0;
    TerminalScreen &s = ScreenOf(user);
    s.replies_ += "\x1b[8;" + std::to_string(s.rows()) + ';' + std::to_string(s.cols()) + 't';
    return 1;
}
