#pragma once

// Whether a character takes no cell of its own: a combining mark, a joiner.
// The screen puts such a character on the one before it itself and never
// hands it to libvterm, which joins it, or not, by where reads were cut. A
// character counts when the C library or libvterm gives it no width: libvterm's
// table is older, and takes a few that the C library gives a cell (U+0600,
// U+070F) for marks.
bool TakesNoCell(char32_t character);
