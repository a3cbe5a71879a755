#pragma once
// The encodings of one byte per character: code page 1251, KOI8-R and CP866.
// Each keeps ASCII in its lower half.
#include "terminal/options/ConsoleOptions.h"

// Whether the encoding has one byte for every character (all but UTF-8).
bool IsSingleByte(TextEncoding encoding);

// The character of a byte in a single-byte encoding.
char16_t CodePageCharacter(TextEncoding encoding, unsigned char byte);

// The byte of a character in a single-byte encoding, or -1 where it has none.
int CodePageByte(TextEncoding encoding, char32_t character);
