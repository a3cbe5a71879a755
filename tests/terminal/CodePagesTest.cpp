#include "terminal/text/CodePages.h"

#include "terminal/keys/KeyBytes.h"

#include <gtest/gtest.h>

#include <set>

TEST(CodePages, KnownCharacters)
{
    struct Case {
        TextEncoding encoding;
        unsigned char byte;
        char16_t character;
    } const cases[] = {
        {TextEncoding::Koi8r, 0xC1, u'а'}, {TextEncoding::Koi8r, 0xE1, u'А'}, {TextEncoding::Koi8r, 0xF1, u'Я'},
        {TextEncoding::Koi8r, 0xA3, u'ё'}, {TextEncoding::Koi8r, 0xB3, u'Ё'}, {TextEncoding::Koi8r, 0x80, u'─'},
        {TextEncoding::Koi8r, 0xBF, u'©'}, {TextEncoding::Koi8r, 0x41, u'A'}, {TextEncoding::Cp866, 0x80, u'А'},
        {TextEncoding::Cp866, 0x9F, u'Я'}, {TextEncoding::Cp866, 0xA0, u'а'}, {TextEncoding::Cp866, 0xE0, u'р'},
        {TextEncoding::Cp866, 0xEF, u'я'}, {TextEncoding::Cp866, 0xF0, u'Ё'}, {TextEncoding::Cp866, 0xF1, u'ё'},
        {TextEncoding::Cp866, 0xFC, u'№'}, {TextEncoding::Cp866, 0xB0, u'░'}, {TextEncoding::Cp1251, 0xC0, u'А'},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CodePageCharacter(c.encoding, c.byte), c.character) << int(c.encoding) << " " << int(c.byte);
}

// Every byte is a character of its own, and typing that character sends the byte.
TEST(CodePages, EveryByteRoundTrips)
{
    for (const TextEncoding encoding : {TextEncoding::Cp1251, TextEncoding::Koi8r, TextEncoding::Cp866}) {
        std::set<char16_t> characters;
        for (int b = 0; b < 256; ++b) {
            const char16_t character = CodePageCharacter(encoding, static_cast<unsigned char>(b));
            characters.insert(character);
            EXPECT_EQ(CodePageByte(encoding, character), b) << int(encoding) << " " << b;
            EXPECT_EQ(CharacterBytes(character, encoding), std::string(1, static_cast<char>(b)));
        }
        EXPECT_EQ(characters.size(), 256u);
        EXPECT_TRUE(IsSingleByte(encoding));
    }
    EXPECT_FALSE(IsSingleByte(TextEncoding::Utf8));
}
