// The terminal view's screen over random bytes with escape sequences: it never
// crashes, the cursor stays on the screen, every row is as wide as the screen,
// and the bytes fed in random cuts give the same screen (characters, marks
// and pens), scrollback and answers as fed whole.
//
// Input: byte 0: the encoding (bits 0 and 1); bytes 1 and 2: rows and columns
// added to a small screen; byte 3: a seed for the cuts; the rest, the bytes.
// Each byte 0xFE becomes ESC '[' and 0xFD ESC ']' so that sequences come often.
#include "Require.h"
#include "terminal/screen/CellMarks.h"
#include "terminal/screen/TerminalInput.h"
#include "terminal/screen/TerminalScreen.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

constexpr TextEncoding kEncodings[] = {TextEncoding::Cp1251, TextEncoding::Utf8, TextEncoding::Koi8r,
                                       TextEncoding::Cp866};

bool SameRows(const ScreenRow &a, const ScreenRow &b)
{
    if (a.cells.size() != b.cells.size() || a.continued != b.continued)
        return false;
    for (std::size_t i = 0; i < a.cells.size(); ++i)
        if (a.cells[i].character != b.cells[i].character || a.cells[i].pen != b.cells[i].pen ||
            CellMarks(a, a.cells[i]) != CellMarks(b, b.cells[i]))
            return false;
    return true;
}

void RequireOnScreen(const TerminalScreen &screen)
{
    Require(screen.cursor().row >= 0 && screen.cursor().row < screen.rows(), "cursor row on the screen");
    Require(screen.cursor().col >= 0 && screen.cursor().col < screen.cols(), "cursor column on the screen");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 4)
        return 0;
    const TextEncoding encoding = kEncodings[data[0] & 3];
    const int rows = 2 + data[1] % 30;
    const int cols = 2 + data[2] % 100;
    std::uint32_t seed = data[3] | 1u;
    std::string bytes;
    for (std::size_t i = 4; i < size; ++i) {
        if (data[i] == 0xFE || data[i] == 0xFD)
            bytes += data[i] == 0xFE ? "\x1b[" : "\x1b]";
        else
            bytes += char(data[i]);
    }
    std::string utf8;
    AppendTerminalInput(encoding, bytes.data(), bytes.size(), utf8);

    TerminalScreen whole(rows, cols, 50);
    whole.feed(utf8);
    RequireOnScreen(whole);

    TerminalScreen cut(rows, cols, 50);
    for (std::size_t at = 0; at < utf8.size();) {
        seed = seed * 1103515245u + 12345u;
        const std::size_t length = std::min<std::size_t>(utf8.size() - at, 1 + (seed >> 16) % 9);
        cut.feed(utf8.data() + at, length);
        RequireOnScreen(cut);
        at += length;
    }
    Require(whole.lineCount() == cut.lineCount(), "as many lines fed in cuts as whole");
    for (int row = 0; row < whole.rows(); ++row) {
        Require(whole.screenRow(row).cells.size() == std::size_t(cols), "rows as wide as the screen");
        Require(SameRows(whole.screenRow(row), cut.screenRow(row)), "the same screen fed in cuts as whole");
    }
    for (std::size_t line = 0; line < whole.scrollbackCount(); ++line)
        Require(SameRows(whole.line(line), cut.line(line)), "the same scrollback fed in cuts as whole");
    Require(whole.takeReplies() == cut.takeReplies(), "the same answers fed in cuts as whole");
    return 0;
}
