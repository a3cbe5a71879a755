#pragma once
// One cell of the terminal view's screen: its character, the marks that take
// no cell of their own (combining accents, vowel signs, variation selectors)
// and how it is drawn; and a row of them.
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

// A colour as the device set it: the view's own default, one of the 256 of the
// palette, or direct RGB.
struct CellColour {
    enum Kind : std::uint8_t { Default, Indexed, Rgb };
    Kind kind = Default;
    std::uint8_t index = 0;
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend bool operator==(const CellColour &a, const CellColour &b)
    {
        return a.kind == b.kind && a.index == b.index && a.red == b.red && a.green == b.green && a.blue == b.blue;
    }
    friend bool operator!=(const CellColour &a, const CellColour &b) { return !(a == b); }
};

struct CellPen {
    CellColour foreground;
    CellColour background;
    bool bold : 1;
    bool underline : 1;
    bool italic : 1;
    bool reverse : 1;
    bool strike : 1;
    // Named and zero, so that every bit of a pen is its value: pens compare as bytes.
    std::uint8_t spare : 3;

    CellPen() : bold(false), underline(false), italic(false), reverse(false), strike(false), spare(0) {}

    // Compared for every cell a row keeps: as bytes, which the compiler does in two loads.
    friend bool operator==(const CellPen &a, const CellPen &b) { return std::memcmp(&a, &b, sizeof(CellPen)) == 0; }
    friend bool operator!=(const CellPen &a, const CellPen &b) { return !(a == b); }
};
static_assert(std::has_unique_object_representations_v<CellPen>, "a pen has no bits but its value");

// The second cell of a wide character holds this in place of a character.
inline constexpr char32_t kWideTail = 0xFFFFFFFF;

struct ScreenCell {
    // 0 for a cell nothing was written to, drawn and copied as a space.
    char32_t character = 0;
    CellPen pen;
    // The cell's marks: 0 for none (most cells), else the row's marks[marks - 1].
    // One byte, so that a cell takes no more room than without them.
    std::uint8_t marks = 0;
};
static_assert(sizeof(ScreenCell) == 16, "the marks' byte fits where the cell had room to spare");

struct ScreenRow {
    std::vector<ScreenCell> cells;
    // The sets of marks the row's cells point at; a cell copied within the row
    // keeps its marks, one blanked or written anew loses them.
    std::vector<std::u32string> marks;
    // The row goes on from the one above it: the terminal wrapped the line there.
    bool continued = false;
};
