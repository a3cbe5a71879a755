#pragma once
// The terminal view's screen: libvterm's state layer reads the escape
// sequences and drives rows of our own (ScreenBuffer, a ring, so that a
// scroll moves one row), the rows that leave the top going to the scrollback.
// libvterm is not thread-safe: a screen is used by one thread at a time.
#include "terminal/screen/ScreenBuffer.h"
#include "terminal/screen/Scrollback.h"
#include "terminal/screen/TerminalKey.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

struct CellPosition {
    int row = 0;
    int col = 0;
};

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

class TerminalScreen {
public:
    TerminalScreen(int rows, int cols, std::size_t scrollbackRows = Scrollback::kDefaultRows);
    ~TerminalScreen();
    TerminalScreen(const TerminalScreen &) = delete;
    TerminalScreen &operator=(const TerminalScreen &) = delete;

    // Text in UTF-8, cut anywhere: a character or a sequence split between two
    // feeds reads as if fed whole; each byte of a malformed sequence reads as
    // U+FFFD, a C1 control as a white square. A character that takes no cell
    // (a combining mark) goes on the last one written while the cursor is
    // still just after it, and is left out anywhere else.
    void feed(const char *utf8, std::size_t size);
    void feed(const std::string &utf8) { feed(utf8.data(), utf8.size()); }
    // What the terminal answered to the device's queries since the last take.
    std::string takeReplies();

    void resize(int rows, int cols);
    int rows() const { return screen().rows(); }
    int cols() const { return screen().cols(); }

    // The scrollback's rows, then the screen's.
    std::size_t lineCount() const { return scrollback_.size() + std::size_t(rows()); }
    std::size_t scrollbackCount() const { return scrollback_.size(); }
    ScreenRow line(std::size_t index) const;
    const ScreenRow &screenRow(int row) const { return screen().row(row); }

    CellPosition cursor() const { return cursor_; }
    bool cursorVisible() const { return cursorVisible_; }
    bool altScreen() const { return altScreen_; }
    // The whole screen reversed (DECSCNM).
    bool reversed() const { return reversed_; }
    Rgb paletteColour(std::uint8_t index) const;

    // What a key sends, as the terminal's cursor-key and keypad modes say.
    std::string keyBytes(TerminalKey key, TerminalModifiers modifiers);
    // Text already in the device's encoding as pasted: between the
    // bracketed-paste marks if the device asked for them.
    std::string pasteBytes(const std::string &text);

    // Empties the scrollback and the screen; the terminal starts anew.
    void clear();

private:
    struct Callbacks;
    struct Vterm;

    ScreenBuffer &screen() { return altScreen_ ? alternate_ : main_; }
    const ScreenBuffer &screen() const { return altScreen_ ? alternate_ : main_; }
    std::string output(const std::function<void()> &call);
    void writeToParser(const std::string &text);
    // The characters waiting in the run onto the cells.
    void writeGlyphs();
    void lastWritten(int row, int col, int after);
    void repeat(int count);
    void addMark(char32_t mark);

    std::unique_ptr<Vterm> vterm_;
    ScreenBuffer main_;
    ScreenBuffer alternate_;
    Scrollback scrollback_;
    // A cell as the next character is written: the pen, no marks.
    ScreenCell written_;
    // Characters one cell wide, one after the other on a row, not yet on its cells.
    struct GlyphRun {
        static constexpr int kMost = 256;
        int row = -1;
        int from = 0;
        int count = 0;
        std::array<char32_t, kMost> characters;
    };
    GlyphRun run_;
    CellPosition cursor_;
    // Where the last character went, and whether it reached the last column:
    // a character at the start of the next row after it goes on a wrapped line.
    CellPosition lastGlyph_{-1, -1};
    bool lastGlyphAtEdge_ = false;
    // The cell of the last character written, while nothing else has touched
    // it, and where that character left the cursor: the cell a mark goes on.
    CellPosition markBase_{-1, -1};
    CellPosition afterMarkBase_{-1, -1};
    bool cursorVisible_ = true;
    bool altScreen_ = false;
    bool reversed_ = false;
    std::string replies_;
    // The first bytes of a UTF-8 character the next feed completes.
    std::string cutCharacter_;
    std::string wellFormed_;
    // Where the bytes written so far leave the parser, as far as REP and the
    // marks need it: a mark inside a sequence or a string is no text.
    enum class Sequence { Ground, Escape, Csi, String };
    Sequence sequence_ = Sequence::Ground;
    // Separators of the CSI being read; from the 16th on, its parameters are left out.
    static constexpr int kMostCsiSeparators = 16;
    int csiSeparators_ = 0;
    int repeatCount_ = 0;
    bool repeatPlain_ = true;
    // The last character written with a width, which REP repeats.
    char32_t lastCharacter_ = 0;
    int lastWidth_ = 1;
};
