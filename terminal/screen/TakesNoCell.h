#pragma once

// Whether a character takes no cell of its own: a combining mark, a joiner.
// libvterm joins such a character to the one before it only when both come in
// one write, so what the screen shows would depend on where reads were cut;
// the screen keeps base characters only, and leaves these out.
bool TakesNoCell(char32_t character);
