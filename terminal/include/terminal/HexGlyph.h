#pragma once
// The hex view's column of glyphs in the chosen encoding.
#include "terminal/ConsoleOptions.h"
#include "terminal/HexRowText.h"

// Each byte as ViewGlyph draws it read alone: its character in a single-byte
// encoding; in UTF-8 the bytes 00-7F as themselves and the others a mark.
ByteGlyph HexGlyph(TextEncoding encoding);
