/*
 * Lays out one row of a hex view, with offset, byte values and glyphs, and maps a column back to a
 * byte. HexColumns gives the positions for both directions, so drawing and hit testing agree.
 */
#include "terminal/text/HexRowText.h"

#include "terminal/text/OneCellGlyph.h"

#include <algorithm>

std::size_t HexColumns::byteAt(std::size_t column, std::size_t count) const
{
    if (column >= glyph(0))
        return std::min(column - glyph(0), count);
    // Up to a byte's second digit, the boundary before it; from there on, after it.
    std::size_t index = 0;
    while (index < count && column >= hex(index) + 2)
        ++index;
    return index;
}

HexColumns HexColumnsAt(std::uint64_t offset, std::size_t rowBytes)
{
    // Eight digits, more only when the offset needs them: 100000000 takes nine. Stopping at 16
    // also keeps the shift below 64 bits.
    std::size_t digits = 8;
    while (digits < 16 && (offset >> (4 * digits)) != 0)
        ++digits;
    return HexColumns{digits, rowBytes};
}

std::u16string HexRowText(std::uint64_t offset, const char *bytes, std::size_t count, const char32_t *glyphs,
                          std::size_t rowBytes)
{
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    count = std::min(count, rowBytes);
    if (count == 0)
        return {};
    const HexColumns columns = HexColumnsAt(offset, rowBytes);
    // Starts as all spaces, so a short row keeps its glyphs in the same columns as a full one.
    std::u16string text(columns.glyph(count), u' ');
    for (std::size_t digit = 0; digit < columns.offsetDigits; ++digit)
        text[columns.offsetDigits - 1 - digit] = kDigits[(offset >> (4 * digit)) & 0xF];
    for (std::size_t index = 0; index < count; ++index) {
        const auto byte = static_cast<unsigned char>(bytes[index]);
        text[columns.hex(index)] = kDigits[byte >> 4];
        text[columns.hex(index) + 1] = kDigits[byte & 0xF];
        text[columns.glyph(index)] = OneCellGlyph(glyphs[index]);
    }
    return text;
}
