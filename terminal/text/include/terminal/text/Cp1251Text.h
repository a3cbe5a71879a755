#pragma once
// The console's bytes (code page 1251, one byte per character) as the pane
// draws them and as they are copied out.
#include <cstddef>
#include <utility>

// The character drawn for a byte: its code page 1251 character; TAB stays a
// tab; the other control bytes 01-1F and 7F the symbols code page 437 gives
// them (ESC an arrow, BEL a bullet), which common fonts have; 00 and the one
// byte code page 1251 leaves unassigned (98) a white square; the soft hyphen
// (AD), which fonts draw with no width, a hyphen.
char16_t ConsoleGlyph(unsigned char byte);

// Writes the glyph of each of `count` bytes to out, which has room for count.
void ToConsoleGlyphs(const char *bytes, std::size_t count, char16_t *out);

// Copied text: each byte as its code page 1251 character, each line break
// (CR LF, a lone CR, a lone LF) as one '\n'. Writes to out, which has room for
// count characters; returns the number written.
std::size_t ToCopiedText(const char *bytes, std::size_t count, char16_t *out);

// The word around offset (start, end): the run of letters, digits and '_' that
// holds the byte at offset or ends just before it; an empty range if none.
std::pair<std::size_t, std::size_t> WordAround(const char *bytes, std::size_t count, std::size_t offset);
