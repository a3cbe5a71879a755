/*
 * Turns code page 1251 bytes into characters to draw or to copy, and finds the word around a
 * position. Drawing gives one visible glyph for nearly every byte, while copying keeps the real
 * characters and joins line breaks.
 */
#include "terminal/text/Cp1251Text.h"

#include "platform/CodePage1251.h"

namespace {

// The letters from C0 up are in one run; A8 and B8, the two forms of Ё, lie outside it.
bool IsWordByte(unsigned char byte)
{
    return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
           byte == '_' || byte >= 0xC0 || byte == 0xA8 || byte == 0xB8;
}

} // namespace

char16_t ConsoleGlyph(unsigned char byte)
{
    // The symbols code page 437 draws for the control codes 01-1F; 00 a white square.
    static constexpr char16_t kControls[32] = {
        u'\u25A1', u'\u263A', u'\u263B', u'\u2665', u'\u2666', u'\u2663', u'\u2660', u'\u2022',
        u'\u25D8', u'\t',     u'\u25D9', u'\u2642', u'\u2640', u'\u266A', u'\u266B', u'\u263C',
        u'\u25BA', u'\u25C4', u'\u2195', u'\u203C', u'\u00B6', u'\u00A7', u'\u25AC', u'\u21A8',
        u'\u2191', u'\u2193', u'\u2192', u'\u2190', u'\u221F', u'\u2194', u'\u25B2', u'\u25BC',
    };
    if (byte < 0x20)
        return kControls[byte];
    if (byte == 0x7F)
        return u'\u2302';
    // Code page 1251 assigns no character to 98, so it gets the same square as 00.
    if (byte == 0x98)
        return u'\u25A1';
    // The soft hyphen has no width in any font: a hyphen, so the byte is seen.
    if (byte == 0xAD)
        return u'\u2010';
    return Cp1251ToUnicode(byte);
}

void ToConsoleGlyphs(const char *bytes, std::size_t count, char16_t *out)
{
    // Filled once, on the first call, so that drawing costs one lookup a byte.
    static const auto table = [] {
        struct Table {
            char16_t glyph[256];
        } t{};
        for (int b = 0; b < 256; ++b)
            t.glyph[b] = ConsoleGlyph(static_cast<unsigned char>(b));
        return t;
    }();
    for (std::size_t i = 0; i < count; ++i)
        out[i] = table.glyph[static_cast<unsigned char>(bytes[i])];
}

std::size_t ToCopiedText(const char *bytes, std::size_t count, char16_t *out)
{
    // Never passes count, as no byte gives more than one unit: "a\r\nb" is four bytes and three
    // units.
    std::size_t written = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte == '\r') {
            out[written++] = u'\n';
            if (i + 1 < count && bytes[i + 1] == '\n')
                ++i;
        } else {
            out[written++] = Cp1251ToUnicode(byte);
        }
    }
    return written;
}

std::pair<std::size_t, std::size_t> WordAround(const char *bytes, std::size_t count, std::size_t offset)
{
    const auto isWord = [bytes](std::size_t i) { return IsWordByte(static_cast<unsigned char>(bytes[i])); };
    if (offset > count)
        offset = count;
    // A position just after a word takes that word: in "ab cd", offset 2 steps back to 1 and gives
    // {0, 2}.
    if ((offset == count || !isWord(offset)) && offset > 0 && isWord(offset - 1))
        --offset;
    if (offset == count || !isWord(offset))
        return {offset, offset};
    std::size_t start = offset;
    while (start > 0 && isWord(start - 1))
        --start;
    std::size_t end = offset + 1;
    while (end < count && isWord(end))
        ++end;
    return {start, end};
}
