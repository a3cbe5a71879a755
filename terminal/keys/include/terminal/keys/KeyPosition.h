#pragma once
// Where a key sits, told by its XKB keycode (the X11 keycode: the Linux input
// event code plus 8): the character a US keyboard has on that key.

// The US character of the main block's key at keycode, with Shift or without
// (letters lower case without); 0 for any other key.
char32_t UsKeyCharacter(unsigned keycode, bool shift);
