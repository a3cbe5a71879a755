#pragma once
// The hex view's rows: row n holds the bytes 16n to 16n+15 of the history as
// its offset, the bytes in hex in two groups of eight, and the bytes as glyphs;
// where such a row is too wide, rows of 8 bytes in one group, or of 4.
#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr std::size_t kHexRowBytes = 16;
// The narrower rows, widest first.
inline constexpr std::size_t kNarrowHexRowBytes[] = {8, 4};

// Where a row's parts begin, in characters of its text.
struct HexColumns {
    // 8 hex digits, more for offsets that need them.
    std::size_t offsetDigits = 8;
    // The bytes of a full row: kHexRowBytes or one of kNarrowHexRowBytes.
    std::size_t rowBytes = kHexRowBytes;

    // The first hex digit of the row's byte `index`.
    std::size_t hex(std::size_t index) const { return offsetDigits + 2 + 3 * index + (index >= 8 ? 1 : 0); }
    std::size_t glyph(std::size_t index) const { return hex(rowBytes - 1) + 4 + index; }
    // The boundary between the row's bytes (0 to count) nearest the boundary
    // between characters at `column` of a row of count bytes.
    std::size_t byteAt(std::size_t column, std::size_t count) const;
};

HexColumns HexColumnsAt(std::uint64_t offset, std::size_t rowBytes = kHexRowBytes);

// The text of the row of count bytes (at most rowBytes) that begins at offset:
// "00000010  48 65 6C 6C 6F 0D 0A 00  ...  Hello♪◙□...", glyphs holding what
// the column of glyphs shows for each byte (see ToByteGlyphs). A short row
// keeps its glyphs where a full row has them; no bytes give an empty text.
// Each glyph takes one cell, as OneCellGlyph gives it, so that every byte's
// glyph is one character of the text and no row's column of glyphs moves.
std::u16string HexRowText(std::uint64_t offset, const char *bytes, std::size_t count, const char32_t *glyphs,
                          std::size_t rowBytes = kHexRowBytes);
