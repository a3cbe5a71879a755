#pragma once
// Keys pressed on the X server itself through XTest, as a keyboard presses
// them: the server's layout turns them into characters and sends them to the
// window that has the focus. Kept apart so that no Xlib macro meets Qt's names.

// The keycode of the key that gives the keysym so named ("c", "Cyrillic_es",
// "Control_L") in the server's layout as it is now; 0 if no key gives it.
unsigned KeycodeOf(const char *keysymName);

// The keysym the key at keycode gives in the server's layout as it is now,
// with Shift or without; 0 if none.
unsigned long KeysymAt(unsigned keycode, bool shift);

// Presses the keys in order, then lets them go in the reverse order; false if
// the server cannot be reached or has no XTest.
bool PressChord(const unsigned *keycodes, int count);
