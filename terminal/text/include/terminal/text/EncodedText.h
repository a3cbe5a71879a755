#pragma once
// The console's bytes read in the chosen encoding: as the view draws them, as
// copy and the text log give them, and where characters and words begin and
// end. Code page 1251 reads as Cp1251Text does, byte for byte.
#include "terminal/options/ConsoleOptions.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

// What the view draws for each byte of a malformed or cut-off UTF-8 sequence.
inline constexpr char16_t kByteMark = u'\uFFFD';

// The glyph the view draws for a byte read alone: in a single-byte encoding
// its character, the control bytes as ConsoleGlyph draws them (TAB stays a
// tab); in UTF-8 the bytes 00-7F so and every other byte kByteMark.
char16_t ViewGlyph(TextEncoding encoding, unsigned char byte);

// The glyph the view draws for a character UTF-8 gives: the C1 controls, the
// line and paragraph separators and the controls that reorder text a white
// square, as code page 1251 draws its one control (98), the soft hyphen a
// hyphen; every other character itself.
char32_t Utf8ViewGlyph(char32_t character);

// Writes the glyphs of count bytes to out, which has room for count, and
// returns how many it wrote. byteOf, with room for count + 1, gets the offset
// of the first byte of each glyph's character, then count; in a single-byte
// encoding glyphs and bytes are one to one and byteOf may be null. In UTF-8 a
// character is one glyph whatever its bytes (two UTF-16 units, at the same
// offset, beyond U+FFFF), each byte of a malformed or cut-off sequence one.
std::size_t ToViewGlyphs(TextEncoding encoding, const char *bytes, std::size_t count, char16_t *out,
                         std::uint32_t *byteOf);

// Copied text: each character as itself, control bytes too, each line break
// (CR LF, a lone CR, a lone LF) as one '\n', and U+FFFD for each byte of a
// malformed or cut-off UTF-8 sequence. Writes to out, which has room for
// count; returns the number written.
std::size_t ToCopiedText(TextEncoding encoding, const char *bytes, std::size_t count, char16_t *out);

// The copied text as UTF-8, for the text log.
std::string ToCopiedUtf8(TextEncoding encoding, const char *bytes, std::size_t count);

// The bytes from start to end widened to whole characters of the count bytes.
std::pair<std::size_t, std::size_t> WholeCharacters(TextEncoding encoding, const char *bytes, std::size_t count,
                                                    std::size_t start, std::size_t end);

// How many of the count bytes at the end begin a character that the bytes
// still to come may complete: none in a single-byte encoding.
std::size_t IncompleteTail(TextEncoding encoding, const char *bytes, std::size_t count);

// The word around offset (start, end): the run of word characters that holds
// the character at offset or ends just before it; an empty range if none.
// Word characters are ASCII letters and digits, '_', and letters: in code page
// 1251 the Russian ones, as ever; in the others also those of the Latin,
// Greek and Cyrillic blocks.
std::pair<std::size_t, std::size_t> WordAround(TextEncoding encoding, const char *bytes, std::size_t count,
                                               std::size_t offset);

// The hex view's glyph column: one glyph for each byte from `from` to
// `until`, read with the bytes around them (bytes holds count, say the row
// and three bytes either side), written to out. A single-byte encoding gives
// each byte's ViewGlyph; UTF-8 gives a character's glyph on its first byte
// and kContinuedMark on each byte that goes on with it, a malformed or
// cut-off byte kByteMark. TAB is the symbol code page 437 gives it, so that
// every byte takes one cell.
inline constexpr char32_t kContinuedMark = U'\u00B7';
void ToByteGlyphs(TextEncoding encoding, const char *bytes, std::size_t count, std::size_t from, std::size_t until,
                  char32_t *out);
