#pragma once
// A glyph fit for one cell of a fixed-pitch row: one UTF-16 unit that stands
// alone, neither joining the glyph beside it nor taking two cells.
#include <cstdint>

// What a cell shows for a character that cannot take one cell of its own.
inline constexpr char16_t kNoCellMark = u'\u25C7';

// The glyph itself, or kNoCellMark for a character beyond U+FFFF, a mark that
// combines with the character before, a format character (zero-width ones
// among them), a Hangul vowel or final that joins the syllable before it, or
// a wide character.
char16_t OneCellGlyph(char32_t glyph);
