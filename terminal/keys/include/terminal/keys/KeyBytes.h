#pragma once
// What a key typed into the entry field sends: its character's bytes in the
// chosen encoding, code page 1251 unless told otherwise.
#include "terminal/options/ConsoleOptions.h"

#include <string>

inline constexpr unsigned char kEnterByte = 0x0D;
inline constexpr unsigned char kBackspaceByte = 0x08;
inline constexpr unsigned char kEscapeByte = 0x1B;
// Ctrl turns Enter into a line feed and Backspace into DEL, as the Windows layouts do.
inline constexpr unsigned char kCtrlEnterByte = 0x0A;
inline constexpr unsigned char kCtrlBackspaceByte = 0x7F;

// The bytes for a typed character in the encoding: two for a Cyrillic letter
// in UTF-8; '?' where a single-byte encoding has none.
std::string CharacterBytes(char32_t character, TextEncoding encoding);

// What Enter sends: CR (0D), LF (0A) or CR LF.
std::string EnterBytes(EnterSends enterSends);

// Ctrl with the key of a character from '@' to '_' sends the control character
// 00 to 1F: '@' 00, A..Z 01..1A (either case), '[' 1B, '\' 1C, ']' 1D, '^' 1E,
// '_' 1F. -1 for any other character.
int ControlCharacterByte(char32_t character);

// Ctrl with a key, as on Windows whatever the layout: the control character of
// the layout's character, or where that gives none (a Cyrillic letter, the
// Russian layout's '"' on Shift+2) that of the US character on the same key,
// found by its XKB keycode. -1 when neither gives one.
int CtrlKeyByte(char32_t layoutCharacter, unsigned keycode, bool shift);

// The entry field keeps only a comma or a digit; every other key is dropped.
bool PassesKeyFilter(unsigned char key);
