#pragma once
// What a key typed into the entry field sends: one byte of code page 1251.

inline constexpr unsigned char kEnterByte = 0x0D;
inline constexpr unsigned char kBackspaceByte = 0x08;
inline constexpr unsigned char kEscapeByte = 0x1B;

// The byte for a typed character; '?' where code page 1251 has none, as the
// Windows conversion does.
unsigned char CharacterByte(char32_t character);

// Ctrl with a Latin letter (either case): A..Z send 01..1A. -1 for any other
// character.
int ControlLetterByte(char32_t letter);

// The entry field keeps only a comma or a digit; every other key is dropped.
bool PassesKeyFilter(unsigned char key);
