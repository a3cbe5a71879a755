/*
 * Checks three views of Windows-1251 bytes: the glyph drawn for each, the text a copy yields, and
 * the bounds of the word at an offset. The first two can differ for one byte: 0xAD is drawn as the
 * hyphen U+2010 but copied as the soft hyphen U+00AD. Both write into a buffer the caller has
 * sized.
 */
#include "terminal/text/Cp1251Text.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

TEST(Cp1251Text, Glyphs)
{
    struct Case {
        unsigned char byte;
        char16_t glyph;
    } const cases[] = {
        {'A', u'A'},       {' ', u' '},  {0xC0, u'А'},      {0xFF, u'я'},      {0xB9, u'№'}, {'\t', u'\t'},
        {0x00, u'\u25A1'}, {0x01, u'☺'}, {0x07, u'•'},      {0x08, u'◘'},      {0x0D, u'♪'}, {0x1B, u'←'},
        {0x1F, u'▼'},      {0x7F, u'⌂'}, {0x98, u'\u25A1'}, {0xAD, u'\u2010'},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ConsoleGlyph(c.byte), c.glyph) << int(c.byte);

    const std::string bytes = "a\xC0\x1b";
    std::u16string glyphs(bytes.size(), u'\0');
    ToConsoleGlyphs(bytes.data(), bytes.size(), glyphs.data());
    EXPECT_EQ(glyphs, u"aА←");
}

TEST(Cp1251Text, CopiedText)
{
    struct Case {
        std::string bytes;
        std::u16string copied;
    } const cases[] = {
        {"", u""},
        {"a\r\nb", u"a\nb"},
        {"a\rb", u"a\nb"},
        {"a\nb", u"a\nb"},
        {"a\n\rb", u"a\n\nb"},
        {"a\r\r\n", u"a\n\n"},
        {"a\r", u"a\n"},
        {"\n", u"\n"},
        {"\xCE\xEA\xED\xEE \xE4\xEB\xFF", u"Окно для"},
        {"\x1b[0m\t\x01", u"\x1b[0m\t\x01"},
        {"\0"s, u"\0"s},
        {"[\xAD]", u"[\u00AD]"},
    };
    for (const auto &c : cases) {
        // The input's length is room enough, as line ends only shrink: in "a\r\r\n" the first \r
        // is one newline and \r\n another, so 4 bytes give 3 characters.
        std::u16string out(c.bytes.size(), u'#');
        out.resize(ToCopiedText(c.bytes.data(), c.bytes.size(), out.data()));
        EXPECT_EQ(out, c.copied) << testing::PrintToString(c.bytes);
    }
}

TEST(Cp1251Text, WordAround)
{
    // The end is exclusive, and an offset just past a word still finds it: 4 gives 0 to 4. Offset
    // 12 touches no word and gives an empty range; 99 counts as the end of the text.
    const std::string text = "ab_1 \xCF\xF0\xE8\xE2\xE5\xF2, x";
    struct Case {
        std::size_t offset;
        std::size_t start;
        std::size_t end;
    } const cases[] = {
        {0, 0, 4},   {2, 0, 4},    {4, 0, 4},    {5, 5, 11},   {10, 5, 11},
        {11, 5, 11}, {12, 12, 12}, {13, 13, 14}, {14, 13, 14}, {99, 13, 14},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WordAround(text.data(), text.size(), c.offset), std::make_pair(c.start, c.end)) << c.offset;
    EXPECT_EQ(WordAround("", 0, 0), std::make_pair(std::size_t(0), std::size_t(0)));
}
