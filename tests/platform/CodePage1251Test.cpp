/*
 * Checks the conversions between CP1251 bytes, UTF-16 units and UTF-8 text: each byte survives the
 * trip to Unicode and back, and input without a CP1251 form becomes question marks.
 */
#include "platform/CodePage1251.h"

#include <gtest/gtest.h>

TEST(CodePage1251, RoundTripsEveryByte)
{
    // An int counter, as an unsigned char would wrap from 255 to 0 and never end the loop.
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(UnicodeToCp1251(Cp1251ToUnicode(static_cast<unsigned char>(b))), b) << b;
}

TEST(CodePage1251, KnownCharacters)
{
    struct Case {
        unsigned char byte;
        char16_t ch;
    } const cases[] = {{0x41, u'A'}, {0xC0, u'А'}, {0xFF, u'я'}, {0xA8, u'Ё'}, {0xB8, u'ё'},
                       {0xAE, u'®'}, {0xB9, u'№'}, {0x88, u'€'}, {0xF5, u'х'}};
    for (const auto &c : cases)
        EXPECT_EQ(Cp1251ToUnicode(c.byte), c.ch) << int(c.byte);
}

TEST(CodePage1251, Utf8Conversions)
{
    EXPECT_EQ(Utf8ToCp1251("Ошибка!"), "\xCE\xF8\xE8\xE1\xEA\xE0!");
    EXPECT_EQ(Cp1251ToUtf8("\xCE\xF8\xE8\xE1\xEA\xE0!"), "Ошибка!");
    // Split so that the b is not read as a further digit of the hex escape.
    EXPECT_EQ(Utf8ToCp1251("a\xE4\xB8\xAD"
                           "b"),
              "a?b");                          // a CJK character has no byte
    EXPECT_EQ(Utf8ToCp1251("\xFF\x80"), "??"); // malformed input
    EXPECT_EQ(Utf8ToCp1251("\xD0"), "?");      // cut sequence
    EXPECT_EQ(Utf8ToCp1251("\xC0\x80"), "??"); // an overlong form is malformed too
}
