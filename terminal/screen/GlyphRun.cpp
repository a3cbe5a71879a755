#include "ScreenVterm.h"

#include <algorithm>

// libvterm calls back for every character. Most go on the row right after the
// one before, one cell wide, in the same pen: those wait in a run that goes
// onto the cells at once when anything else happens (another callback, a
// mark, a repeat, the end of a feed). Whatever the characters do to the
// cells around them and to the screen's other state follows from the run's
// first and last, as it would one by one.

int TerminalScreen::Callbacks::PutGlyph(VTermGlyphInfo *info, VTermPos pos, void *user)
{
    TerminalScreen &s = *static_cast<TerminalScreen *>(user);
    GlyphRun &run = s.run_;
    if (info->width == 1 && pos.row == run.row && pos.col == run.from + run.count && run.count < GlyphRun::kMost) {
        run.characters[std::size_t(run.count++)] = info->chars[0];
        return 1;
    }
    return StartRun(s, info, pos);
}

// Kept apart, so that the common case above saves no registers.
int TerminalScreen::Callbacks::StartRun(TerminalScreen &s, VTermGlyphInfo *info, VTermPos pos)
{
    GlyphRun &run = s.run_;
    s.writeGlyphs();
    ScreenBuffer &screen = s.screen();
    if (pos.row < 0 || pos.row >= screen.rows() || pos.col < 0 || pos.col >= screen.cols())
        return 1;
    if (info->width == 1) {
        run.row = pos.row;
        run.from = pos.col;
        run.count = 1;
        run.characters[0] = info->chars[0];
        return 1;
    }
    PutWide(s, info, pos);
    return 1;
}

// A character of any other width, wide ones above all, on its own.
void TerminalScreen::Callbacks::PutWide(TerminalScreen &s, VTermGlyphInfo *info, VTermPos pos)
{
    ScreenBuffer &screen = s.screen();
    const int cols = screen.cols();
    ScreenRow &row = screen.row(pos.row);
    ScreenCell *cells = row.cells.data();
    const int width = info->width >= 2 ? 2 : 1;
    const int after = pos.col + width;
    ClearAround(s, row, pos, after);
    const char32_t character = info->chars[0];
    cells[pos.col] = s.written_;
    cells[pos.col].character = character ? character : U' ';
    if (width == 2 && after <= cols) {
        cells[pos.col + 1] = s.written_;
        cells[pos.col + 1].character = kWideTail;
    }
    if (character != 0 && info->width > 0) {
        s.lastCharacter_ = character;
        s.lastWidth_ = width;
    }
    s.lastWritten(pos.row, pos.col, after);
}

// What characters from pos to after do to the cells around them: at a row's
// start they go on a wrapped line after one at the edge, and half a wide
// character overwritten takes the other half with it.
void TerminalScreen::Callbacks::ClearAround(TerminalScreen &s, ScreenRow &row, VTermPos pos, int after)
{
    const int col = pos.col;
    if (col == 0 && s.lastGlyphAtEdge_ && s.lastGlyph_.row == pos.row - 1)
        row.continued = true;
    ScreenCell *cells = row.cells.data();
    if (cells[col].character == kWideTail && col > 0)
        cells[col - 1] = BlankCell(cells[col - 1].pen);
    if (after < int(row.cells.size()) && cells[after].character == kWideTail)
        cells[after] = BlankCell(cells[after].pen);
}

void TerminalScreen::writeGlyphs()
{
    if (run_.count == 0)
        return;
    ScreenRow &row = screen().row(run_.row);
    const int end = std::min(run_.from + run_.count, cols());
    Callbacks::ClearAround(*this, row, {run_.row, run_.from}, end);
    const int count = end - run_.from;
    ScreenCell *cells = row.cells.data() + run_.from;
    for (int i = 0; i < count; ++i) {
        cells[i] = written_;
        cells[i].character = run_.characters[std::size_t(i)] ? run_.characters[std::size_t(i)] : U' ';
    }
    for (int i = count - 1; i >= 0; --i) {
        if (run_.characters[std::size_t(i)] != 0) {
            lastCharacter_ = run_.characters[std::size_t(i)];
            lastWidth_ = 1;
            break;
        }
    }
    lastWritten(run_.row, end - 1, end);
    run_.row = -1;
    run_.count = 0;
}

// The last character written went on col of row, and the next would go on after.
void TerminalScreen::lastWritten(int row, int col, int after)
{
    const bool atEdge = after >= cols();
    lastGlyph_ = markBase_ = {row, col};
    lastGlyphAtEdge_ = atEdge;
    afterMarkBase_ = {row, atEdge ? col : after};
}
