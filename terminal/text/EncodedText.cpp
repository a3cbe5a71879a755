/*
 * Does for a chosen encoding what drawing, copying and selecting text need, and hands code page
 * 1251 to its own functions where they exist. Single-byte encodings go through a table of 256
 * glyphs. UTF-8 is decoded a character at a time, and a byte that forms no character is handled
 * alone, with length 1. Since one character may take several bytes and one or two UTF-16 units,
 * the functions map positions back to bytes and move only between character starts.
 */
#include "terminal/text/EncodedText.h"

#include "platform/Utf8.h"
#include "terminal/text/CodePages.h"
#include "terminal/text/Cp1251Text.h"

#include <algorithm>
#include <array>

namespace {

constexpr char16_t kWhiteSquare = u'\u25A1';

using GlyphTable = std::array<char16_t, 256>;

GlyphTable MakeGlyphTable(TextEncoding encoding)
{
    GlyphTable table{};
    for (int byte = 0; byte < 256; ++byte) {
        const auto b = static_cast<unsigned char>(byte);
        // Control codes look the same in every encoding. From 80 up a UTF-8 byte has no character
        // of its own, so its table entry is the mark for a stray byte.
        if (encoding == TextEncoding::Cp1251 || (b < 0x80 && (b < 0x20 || b == 0x7F)))
            table[b] = ConsoleGlyph(b);
        else if (encoding == TextEncoding::Utf8)
            table[b] = b < 0x80 ? char16_t(b) : kByteMark;
        else
            table[b] = CodePageCharacter(encoding, b);
    }
    return table;
}

const GlyphTable &GlyphTableOf(TextEncoding encoding)
{
    // The order must be that of TextEncoding's values, which index the array below.
    static const std::array<GlyphTable, 4> tables = {
        MakeGlyphTable(TextEncoding::Cp1251),
        MakeGlyphTable(TextEncoding::Utf8),
        MakeGlyphTable(TextEncoding::Koi8r),
        MakeGlyphTable(TextEncoding::Cp866),
    };
    return tables[static_cast<std::size_t>(encoding)];
}

// Writes a character as one or two UTF-16 units; returns how many.
std::size_t PutUtf16(char32_t character, char16_t *out)
{
    if (character < 0x10000) {
        out[0] = static_cast<char16_t>(character);
        return 1;
    }
    // U+1F600 leaves F600: the upper ten bits, 3D, give D83D and the lower ten, 200, give DE00.
    character -= 0x10000;
    out[0] = static_cast<char16_t>(0xD800 + (character >> 10));
    out[1] = static_cast<char16_t>(0xDC00 + (character & 0x3FF));
    return 2;
}

// The characters of a text of count bytes in one encoding.
class Characters {
public:
    Characters(TextEncoding encoding, const char *bytes, std::size_t count)
        : encoding_(encoding), bytes_(bytes), count_(count)
    {
    }

    // The character at a byte where one begins.
    Utf8Character at(std::size_t offset) const
    {
        if (encoding_ == TextEncoding::Utf8)
            return DecodeUtf8(bytes_ + offset, count_ - offset);
        return {CodePageCharacter(encoding_, static_cast<unsigned char>(bytes_[offset])), 1, true};
    }
    // The start of the character that the byte at offset belongs to. In a single-byte encoding
    // every offset is a start.
    std::size_t startOf(std::size_t offset) const
    {
        return encoding_ == TextEncoding::Utf8 ? Utf8CharacterStart(bytes_, count_, offset) : offset;
    }
    // Code page 1251 keeps its own rule, in WordAround.
    bool isWord(std::size_t offset) const
    {
        const Utf8Character c = at(offset);
        if (c.character < 0x80)
            return (c.character >= '0' && c.character <= '9') || (c.character >= 'A' && c.character <= 'Z') ||
                   (c.character >= 'a' && c.character <= 'z') || c.character == '_';
        // Letters of Latin, Greek and Cyrillic. The signs × (D7) and ÷ (F7) lie among the Latin
        // letters and are left out, and a malformed byte is never part of a word.
        return c.wellFormed &&
               ((c.character >= 0xC0 && c.character <= 0x24F && c.character != 0xD7 && c.character != 0xF7) ||
                (c.character >= 0x370 && c.character <= 0x52F));
    }

private:
    TextEncoding encoding_;
    const char *bytes_;
    std::size_t count_;
};

} // namespace

char16_t ViewGlyph(TextEncoding encoding, unsigned char byte)
{
    return GlyphTableOf(encoding)[byte];
}

char32_t Utf8ViewGlyph(char32_t character)
{
    if (character < 0x80)
        return ConsoleGlyph(static_cast<unsigned char>(character));
    // C1 controls, line and paragraph separators and the marks that set text direction: drawn as
    // they are, they would be invisible or could reorder the rest of the row.
    if (character < 0xA0 || character == 0x2028 || character == 0x2029 || character == 0x061C || character == 0x200E ||
        character == 0x200F || (character >= 0x202A && character <= 0x202E) ||
        (character >= 0x2066 && character <= 0x2069))
        return kWhiteSquare;
    if (character == 0xAD)
        return ConsoleGlyph(0xAD);
    return character;
}

std::size_t ToViewGlyphs(TextEncoding encoding, const char *bytes, std::size_t count, char16_t *out,
                         std::uint32_t *byteOf)
{
    const GlyphTable &table = GlyphTableOf(encoding);
    if (encoding != TextEncoding::Utf8) {
        if (encoding == TextEncoding::Cp1251)
            ToConsoleGlyphs(bytes, count, out);
        else
            for (std::size_t i = 0; i < count; ++i)
                out[i] = table[static_cast<unsigned char>(bytes[i])];
        // One entry past the last glyph is filled too, so the end of the text also has a byte
        // position. byteOf may be null only in this branch; the UTF-8 one writes to it unasked.
        for (std::size_t i = 0; byteOf && i <= count; ++i)
            byteOf[i] = static_cast<std::uint32_t>(i);
        return count;
    }
    std::size_t written = 0;
    for (std::size_t i = 0; i < count;) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        const Utf8Character c = byte < 0x80 ? Utf8Character{byte, 1, true} : DecodeUtf8(bytes + i, count - i);
        // Length 1 is ASCII or a stray byte, and the table has a glyph for both. A longer
        // character may become a surrogate pair, and then both units get the same byte offset:
        // four bytes at 0 fill byteOf with 0, 0 and the end entry 4.
        const std::size_t units =
            c.length == 1 ? (out[written] = table[byte], 1) : PutUtf16(Utf8ViewGlyph(c.character), out + written);
        for (std::size_t unit = 0; unit < units; ++unit)
            byteOf[written++] = static_cast<std::uint32_t>(i);
        i += c.length;
    }
    byteOf[written] = static_cast<std::uint32_t>(count);
    return written;
}

std::size_t ToCopiedText(TextEncoding encoding, const char *bytes, std::size_t count, char16_t *out)
{
    if (encoding == TextEncoding::Cp1251)
        return ToCopiedText(bytes, count, out);
    const Characters characters(encoding, bytes, count);
    std::size_t written = 0;
    for (std::size_t i = 0; i < count;) {
        if (bytes[i] == '\r') {
            out[written++] = u'\n';
            // CR LF counts as one break and a lone CR as one as well; a lone LF passes through
            // below.
            i += i + 1 < count && bytes[i + 1] == '\n' ? 2 : 1;
            continue;
        }
        const Utf8Character c = characters.at(i);
        written += PutUtf16(c.character, out + written);
        i += c.length;
    }
    return written;
}

std::string ToCopiedUtf8(TextEncoding encoding, const char *bytes, std::size_t count)
{
    // count units are enough: a character needs two units only when it has four bytes in UTF-8.
    std::u16string copied(count, u'\0');
    copied.resize(ToCopiedText(encoding, bytes, count, copied.data()));
    std::string utf8;
    utf8.reserve(copied.size() * 2);
    for (std::size_t i = 0; i < copied.size(); ++i) {
        char32_t character = copied[i];
        // Joins a surrogate pair again, or each half would be encoded alone: D83D DE00 gives 10000
        // + F400 + 200 = 1F600.
        if (character >= 0xD800 && character < 0xDC00 && i + 1 < copied.size())
            character = 0x10000 + ((character - 0xD800) << 10) + (copied[++i] - 0xDC00);
        AppendUtf8(utf8, character);
    }
    return utf8;
}

std::pair<std::size_t, std::size_t> WholeCharacters(TextEncoding encoding, const char *bytes, std::size_t count,
                                                    std::size_t start, std::size_t end)
{
    if (encoding != TextEncoding::Utf8 || start >= end)
        return {start, end};
    // end is exclusive, so the last character is the one holding byte end - 1. In "aéb", with é at
    // bytes 1 and 2, the range {2, 3} grows to {1, 3}.
    const std::size_t last = Utf8CharacterStart(bytes, count, end - 1);
    return {Utf8CharacterStart(bytes, count, start), last + DecodeUtf8(bytes + last, count - last).length};
}

std::size_t IncompleteTail(TextEncoding encoding, const char *bytes, std::size_t count)
{
    // Only UTF-8 can have a character cut off by the end of the bytes.
    return encoding == TextEncoding::Utf8 ? Utf8IncompleteTail(bytes, count) : 0;
}

std::pair<std::size_t, std::size_t> WordAround(TextEncoding encoding, const char *bytes, std::size_t count,
                                               std::size_t offset)
{
    if (encoding == TextEncoding::Cp1251)
        return WordAround(bytes, count, offset);
    const Characters characters(encoding, bytes, count);
    std::size_t at = characters.startOf(std::min(offset, count));
    // A position just after a word takes that word. startOf(at - 1) steps back a whole character,
    // where at - 1 alone could land inside one.
    if ((at == count || !characters.isWord(at)) && at > 0 && characters.isWord(characters.startOf(at - 1)))
        at = characters.startOf(at - 1);
    if (at == count || !characters.isWord(at))
        return {at, at};
    std::size_t start = at;
    while (start > 0 && characters.isWord(characters.startOf(start - 1)))
        start = characters.startOf(start - 1);
    // Starts again at the found character, not one byte on, because isWord and at need an offset
    // where a character begins.
    std::size_t end = at;
    while (end < count && characters.isWord(end))
        end += characters.at(end).length;
    return {start, end};
}

void ToByteGlyphs(TextEncoding encoding, const char *bytes, std::size_t count, std::size_t from, std::size_t until,
                  char32_t *out)
{
    const GlyphTable &table = GlyphTableOf(encoding);
    // The table keeps a tab as a tab, which has no fixed width; here each byte needs one glyph of
    // its own.
    const auto glyphOf = [&table](unsigned char byte) -> char32_t { return byte == '\t' ? U'\u25CB' : table[byte]; };
    if (encoding != TextEncoding::Utf8) {
        for (std::size_t i = from; i < until; ++i)
            out[i - from] = glyphOf(static_cast<unsigned char>(bytes[i]));
        return;
    }
    // Decoding begins at the start of the character that holds from, which may lie before it; the
    // inner loop writes only the bytes inside the range.
    for (std::size_t i = Utf8CharacterStart(bytes, count, from); i < until;) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        const Utf8Character c = DecodeUtf8(bytes + i, count - i);
        // The first byte shows the character and the others the continuation mark. For "é" at
        // bytes 1 and 2 with from 2, the output begins with that mark.
        for (std::size_t j = std::max(i, from); j < std::min(i + c.length, until); ++j)
            out[j - from] = j > i ? kContinuedMark : c.length == 1 ? glyphOf(byte) : Utf8ViewGlyph(c.character);
        i += c.length;
    }
}
