/*
 * Picks the function that turns a byte into its glyph. The encoding is fixed inside each lambda,
 * so callers pass the byte alone; a value outside the cases gets code page 1251.
 */
#include "terminal/HexGlyph.h"

#include "terminal/EncodedText.h"

ByteGlyph HexGlyph(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return [](unsigned char byte) { return ViewGlyph(TextEncoding::Utf8, byte); };
    case TextEncoding::Koi8r:
        return [](unsigned char byte) { return ViewGlyph(TextEncoding::Koi8r, byte); };
    case TextEncoding::Cp866:
        return [](unsigned char byte) { return ViewGlyph(TextEncoding::Cp866, byte); };
    case TextEncoding::Cp1251:
        break;
    }
    return [](unsigned char byte) { return ViewGlyph(TextEncoding::Cp1251, byte); };
}
