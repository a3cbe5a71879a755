/*
 * Checks how stored bytes in four encodings become the glyphs a view draws, the text a copy gives,
 * UTF-8 for a log and the glyphs of a hex view. The functions under test take a pointer and a
 * length and mostly write into a buffer the caller has sized, so the tests fill buffers with a
 * marker and cut them to the returned length. The later tests work in byte offsets: widening a
 * range to whole characters, finding a word, and telling where a character begins or is cut off.
 * Most tests are tables of cases run through one loop.
 */
#include "terminal/text/EncodedText.h"

#include "platform/Utf8.h"
#include "terminal/text/Cp1251Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

// Gives the word for an encoding from the shared table, so that a failed case names its encoding.
std::string_view NameOf(TextEncoding encoding)
{
    return WordOfValue(kTextEncodingWords, encoding);
}

} // namespace

// Bytes against what the view draws (with where each glyph's character
// begins) and what copy gives, in each encoding.
TEST(EncodedText, BytesAgainstCharacters)
{
    // A control byte such as ESC is drawn as a visible sign in the view but kept as itself in the
    // copy, which is why the two results have separate columns.
    struct Case {
        TextEncoding encoding;
        // Cases with a zero byte inside use the s suffix, since a plain literal turned into a
        // string would end at that zero.
        std::string bytes;
        std::u16string view;
        // One byte offset for each UTF-16 unit of the view. "a€b" gives 0, 1, 4 because € takes
        // bytes 1 to 3. U+1F600 takes two units, so its offset 0 stands twice before the 4 of the
        // "!".
        std::vector<std::uint32_t> starts;
        // A \r\n pair is copied as one \n, so this may be shorter than the view, which draws both
        // bytes as ♪◙.
        std::u16string copied;
    } const cases[] = {
        {TextEncoding::Cp1251, "\xCF\xF0\xE8\xE2\xE5\xF2", u"Привет", {0, 1, 2, 3, 4, 5}, u"Привет"},
        {TextEncoding::Cp1251, "a\x1b\x98\xAD", u"a←\u25A1\u2010", {0, 1, 2, 3}, u"a\x1b\u0098\u00AD"},
        {TextEncoding::Koi8r, "\xF0\xD2\xC9\xD7\xC5\xD4", u"Привет", {0, 1, 2, 3, 4, 5}, u"Привет"},
        {TextEncoding::Koi8r, "\xA3\xB3\x80\x9A", u"ёЁ─\u00A0", {0, 1, 2, 3}, u"ёЁ─\u00A0"},
        {TextEncoding::Koi8r, "\x01\t\x1b\r\n", u"☺\t←♪◙", {0, 1, 2, 3, 4}, u"\x01\t\x1b\n"},
        {TextEncoding::Cp866, "\x8F\xE0\xA8\xA2\xA5\xE2", u"Привет", {0, 1, 2, 3, 4, 5}, u"Привет"},
        {TextEncoding::Cp866, "\xF0\xF1\xB0\xFF", u"Ёё░\u00A0", {0, 1, 2, 3}, u"Ёё░\u00A0"},
        {TextEncoding::Cp866, "\0\x7f"s, u"\u25A1⌂", {0, 1}, u"\0\x7f"s},
        {TextEncoding::Utf8, "Привет", u"Привет", {0, 2, 4, 6, 8, 10}, u"Привет"},
        {TextEncoding::Utf8, "a€b", u"a€b", {0, 1, 4}, u"a€b"},
        {TextEncoding::Utf8, "\U0001F600!", u"\U0001F600!", {0, 0, 4}, u"\U0001F600!"},
        {TextEncoding::Utf8, "\0\t\x1b\r\n"s, u"\u25A1\t←♪◙", {0, 1, 2, 3, 4}, u"\0\t\x1b\n"s},
        // C1 control, line separator, soft hyphen, right-to-left override.
        {TextEncoding::Utf8,
         "\xC2\x85\xE2\x80\xA8\xC2\xAD\xE2\x80\xAE",
         u"\u25A1\u25A1\u2010\u25A1",
         {0, 2, 5, 7},
         u"\u0085\u2028\u00AD\u202E"},
        // Malformed: a lone continuation, overlong, a surrogate, bytes no sequence begins with.
        {TextEncoding::Utf8,
         "\x80"
         "A",
         u"\uFFFDA",
         {0, 1},
         u"\uFFFDA"},
        {TextEncoding::Utf8, "\xC0\xAF", u"\uFFFD\uFFFD", {0, 1}, u"\uFFFD\uFFFD"},
        {TextEncoding::Utf8, "\xE0\x80\x80", u"\uFFFD\uFFFD\uFFFD", {0, 1, 2}, u"\uFFFD\uFFFD\uFFFD"},
        {TextEncoding::Utf8, "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD", {0, 1, 2}, u"\uFFFD\uFFFD\uFFFD"},
        {TextEncoding::Utf8,
         "\xF4\x90\x80\x80",
         u"\uFFFD\uFFFD\uFFFD\uFFFD",
         {0, 1, 2, 3},
         u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {TextEncoding::Utf8, "\xF5\xFF", u"\uFFFD\uFFFD", {0, 1}, u"\uFFFD\uFFFD"},
        // Cut off: at the end, by a byte that cannot go on with it, by a line break.
        {TextEncoding::Utf8, "A\xD0", u"A\uFFFD", {0, 1}, u"A\uFFFD"},
        {TextEncoding::Utf8, "\xF0\x9F\x98", u"\uFFFD\uFFFD\uFFFD", {0, 1, 2}, u"\uFFFD\uFFFD\uFFFD"},
        {TextEncoding::Utf8,
         "\xE2\x82"
         "A",
         u"\uFFFD\uFFFDA",
         {0, 1, 2},
         u"\uFFFD\uFFFDA"},
        {TextEncoding::Utf8, "\xD0\r\n\x9F", u"\uFFFD♪◙\uFFFD", {0, 1, 2, 3}, u"\uFFFD\n\uFFFD"},
    };
    for (const auto &c : cases) {
        // As many units as bytes are enough: in UTF-8 two bytes give one unit, four bytes give
        // two, and a malformed byte gives one.
        std::u16string view(c.bytes.size(), u'#');
        // One entry more than the bytes, for the end offset written after the last glyph. The
        // filler 99 is larger than any length in the table, so an entry left unwritten cannot pass
        // for a real offset.
        std::vector<std::uint32_t> byteOf(c.bytes.size() + 1, 99);
        view.resize(ToViewGlyphs(c.encoding, c.bytes.data(), c.bytes.size(), view.data(), byteOf.data()));
        EXPECT_EQ(view, c.view) << NameOf(c.encoding) << " " << testing::PrintToString(c.bytes);
        // The entry after the last glyph must hold the byte count, so that the end of the last
        // character can be found like that of the others. This has to be checked before the resize
        // below cuts the entry off.
        EXPECT_EQ(byteOf[view.size()], c.bytes.size()) << testing::PrintToString(c.bytes);
        byteOf.resize(view.size());
        EXPECT_EQ(byteOf, c.starts) << NameOf(c.encoding) << " " << testing::PrintToString(c.bytes);

        std::u16string copied(c.bytes.size(), u'#');
        copied.resize(ToCopiedText(c.encoding, c.bytes.data(), c.bytes.size(), copied.data()));
        EXPECT_EQ(copied, c.copied) << NameOf(c.encoding) << " " << testing::PrintToString(c.bytes);
    }
}

TEST(EncodedText, CodePage1251ReadsAsEver)
{
    // All 256 byte values in order, then a \r\n pair and a lone \r at the very end. In the run
    // itself 0x0D is followed by 0x0E, so without the added bytes the pair would not be tried.
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        bytes += static_cast<char>(b);
    bytes += "\r\n\r";
    std::u16string ever(bytes.size(), u'#');
    std::u16string now(bytes.size(), u'#');
    ToConsoleGlyphs(bytes.data(), bytes.size(), ever.data());
    // The array of offsets may be left out with a null pointer. In a one-byte encoding the count
    // of glyphs equals the count of bytes, line breaks included.
    EXPECT_EQ(ToViewGlyphs(TextEncoding::Cp1251, bytes.data(), bytes.size(), now.data(), nullptr), bytes.size());
    EXPECT_EQ(now, ever);
    // The function for a single byte has to agree with the older one too, not just the one for a
    // whole run.
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(ViewGlyph(TextEncoding::Cp1251, static_cast<unsigned char>(b)),
                  ConsoleGlyph(static_cast<unsigned char>(b)));
    // Both buffers still have the full byte count here, which is room enough because copying does
    // not lengthen this text. They are cut to size only after the call has written into them.
    ever.resize(ToCopiedText(bytes.data(), bytes.size(), ever.data()));
    now.resize(ToCopiedText(TextEncoding::Cp1251, bytes.data(), bytes.size(), now.data()));
    EXPECT_EQ(now, ever);
}

TEST(EncodedText, CopiedUtf8ForTheLog)
{
    // Sixteen bytes: twelve for the word, two for the line break, one malformed byte and a zero.
    // The pair becomes \n, 0x80 becomes U+FFFD in its three UTF-8 bytes, and the zero is kept
    // instead of ending the text.
    EXPECT_EQ(ToCopiedUtf8(TextEncoding::Utf8, "Привет\r\n\x80\0"s.data(), 16), "Привет\n\xEF\xBF\xBD\0"s);
    EXPECT_EQ(ToCopiedUtf8(TextEncoding::Utf8, "\U0001F600", 4), "\U0001F600");
    // A \r without a \n after it also becomes \n, while ESC passes through as it is.
    EXPECT_EQ(ToCopiedUtf8(TextEncoding::Koi8r, "\xF0\xD2\r\x1b", 4), "Пр\n\x1b");
    EXPECT_EQ(ToCopiedUtf8(TextEncoding::Cp866, "\x8F\xE0\n", 3), "Пр\n");
    EXPECT_EQ(ToCopiedUtf8(TextEncoding::Cp1251, "\xCF\xF0\r\n\t", 5), "Пр\n\t");
}

TEST(EncodedText, WholeCharacters)
{
    // Bytes: a at 0, П at 1 to 2, b at 3, two stray continuations at 4 and 5, € at 6 to 8. The
    // literal is split because the b would otherwise be read as one more hex digit of \x9F.
    const std::string text = "a\xD0\x9F"
                             "b\x80\x80\xE2\x82\xAC";
    // A range that cuts a character grows outwards to hold it: 2 to 7 begins inside П and ends
    // inside €, so it becomes 1 to 9. An empty range stays empty even inside a character, a
    // malformed byte counts as a character of its own, and one-byte encodings leave the range
    // alone.
    struct Case {
        TextEncoding encoding;
        std::size_t start, end, wholeStart, wholeEnd;
    } const cases[] = {
        {TextEncoding::Utf8, 2, 3, 1, 3}, {TextEncoding::Utf8, 1, 2, 1, 3},   {TextEncoding::Utf8, 0, 4, 0, 4},
        {TextEncoding::Utf8, 2, 2, 2, 2}, {TextEncoding::Utf8, 5, 6, 5, 6},   {TextEncoding::Utf8, 8, 9, 6, 9},
        {TextEncoding::Utf8, 2, 7, 1, 9}, {TextEncoding::Cp1251, 2, 3, 2, 3}, {TextEncoding::Koi8r, 7, 8, 7, 8},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WholeCharacters(c.encoding, text.data(), text.size(), c.start, c.end),
                  std::make_pair(c.wholeStart, c.wholeEnd))
            << NameOf(c.encoding) << " " << c.start << " " << c.end;
}

TEST(EncodedText, WordAround)
{
    // "ab Привет, x café" in UTF-8 and a malformed byte: Привет is bytes 3 to
    // 15, café 19 to 24. Read as CP866, the KOI8-R "При" is "Ё╥╔".
    const std::string utf8 = "ab Привет, x café\x80";
    const std::string koi8r = "\xF0\xD2\xC9 x";
    // An offset just past a word still finds it, so 15, on the comma, gives 3 to 15. At 16,
    // between the comma and a space, there is no word and the result is empty. An offset past the
    // end is brought back to it: 99 gives 25, 25.
    struct Case {
        // A reference, so the KOI8-R bytes can be tried under two encodings without a copy; both
        // strings outlive the table.
        const std::string &text;
        TextEncoding encoding;
        std::size_t offset, start, end;
    } const cases[] = {
        {utf8, TextEncoding::Utf8, 0, 0, 2},    {utf8, TextEncoding::Utf8, 4, 3, 15},
        {utf8, TextEncoding::Utf8, 3, 3, 15},   {utf8, TextEncoding::Utf8, 15, 3, 15},
        {utf8, TextEncoding::Utf8, 16, 16, 16}, {utf8, TextEncoding::Utf8, 17, 17, 18},
        {utf8, TextEncoding::Utf8, 22, 19, 24}, {utf8, TextEncoding::Utf8, 24, 19, 24},
        {utf8, TextEncoding::Utf8, 99, 25, 25}, {koi8r, TextEncoding::Koi8r, 1, 0, 3},
        {koi8r, TextEncoding::Koi8r, 3, 0, 3},  {koi8r, TextEncoding::Cp866, 1, 0, 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WordAround(c.encoding, c.text.data(), c.text.size(), c.offset), std::make_pair(c.start, c.end))
            << NameOf(c.encoding) << " " << c.offset;
}

// Where characters begin when bytes are read from anywhere, and what at the
// end of a read waits for the next one.
TEST(EncodedText, Utf8Boundaries)
{
    // П at 0, a stray continuation at 2, a four-byte character at 3, and at 7 the first two bytes
    // of a three-byte one.
    const std::string text = "\xD0\x9F\x80\xF0\x9F\x98\x80\xE2\x82";
    // Offsets 3 to 6 all lead back to 3, but the cut-off bytes at 7 and 8 each stand for
    // themselves. The last entry is for the offset equal to the size, which is why the loop runs
    // up to and including it.
    const std::size_t starts[] = {0, 0, 2, 3, 3, 3, 3, 7, 8, 9};
    for (std::size_t offset = 0; offset <= text.size(); ++offset)
        EXPECT_EQ(Utf8CharacterStart(text.data(), text.size(), offset), starts[offset]) << offset;

    // The tail counts the last bytes that could still become a character with more input.
    // "\xE0\x80" gives 0 because no valid sequence begins so, and "a\xF4\x8F" gives 2 because two
    // more continuations would complete it.
    struct Case {
        std::string bytes;
        std::size_t tail;
    } const cases[] = {
        {"", 0},         {"A", 0},        {"\xD0", 1},         {"\xD0\x9F", 0},
        {"\xE2\x82", 2}, {"\xE2", 1},     {"\xF0\x9F\x98", 3}, {"\xF0\x9F\x98\x80", 0},
        {"\xE0\x80", 0}, {"\x80\x80", 0}, {"\xC0", 0},         {"a\xF4\x8F", 2},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Utf8IncompleteTail(c.bytes.data(), c.bytes.size()), c.tail) << testing::PrintToString(c.bytes);
        EXPECT_EQ(IncompleteTail(TextEncoding::Utf8, c.bytes.data(), c.bytes.size()), c.tail);
        // In a one-byte encoding nothing waits for the next read, even bytes such as 0xD0 that
        // would in UTF-8.
        EXPECT_EQ(IncompleteTail(TextEncoding::Cp1251, c.bytes.data(), c.bytes.size()), 0u);
    }
}

TEST(EncodedText, ByteGlyphsForTheHexView)
{
    // "Пр A€" in UTF-8, shown from its second byte to its last but one.
    const std::string utf8 = "\xD0\x9F\xD1\x80 A\xE2\x82\xAC";
    // One glyph for each byte in the range from 1 up to but not including 8, so seven.
    std::u32string glyphs(7, U'#');
    // The whole text is passed along with the range, so characters that cross its edges are still
    // recognised: byte 1 is the second half of П and gets a dot, and € is drawn at byte 6 though
    // its last byte lies outside.
    ToByteGlyphs(TextEncoding::Utf8, utf8.data(), utf8.size(), 1, 8, glyphs.data());
    EXPECT_EQ(glyphs, U"·р· A€·");

    // Here a tab gets a visible glyph, ○, where the text view leaves it a tab, since each byte
    // must fill a cell.
    struct Case {
        TextEncoding encoding;
        std::string bytes;
        std::u32string glyphs;
    } const cases[] = {
        {TextEncoding::Utf8, "\x80\t\0\xD0"s, U"\uFFFD○\u25A1\uFFFD"},
        {TextEncoding::Koi8r, "\xF0\t\x1b", U"П○←"},
        {TextEncoding::Cp866, "\x8F\r\xFF", U"П♪\u00A0"},
        {TextEncoding::Cp1251, "\xCF\n\x98", U"П◙\u25A1"},
    };
    for (const auto &c : cases) {
        std::u32string out(c.bytes.size(), U'#');
        ToByteGlyphs(c.encoding, c.bytes.data(), c.bytes.size(), 0, c.bytes.size(), out.data());
        EXPECT_EQ(out, c.glyphs) << NameOf(c.encoding);
    }
}
