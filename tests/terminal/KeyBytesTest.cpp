/*
 * Pins down the bytes that a typed character, Enter or a Ctrl combination sends, with tables
 * walked row by row. Control bytes are tested in two layers: first a character alone, then the
 * same rule reached through a layout character, its keycode and Shift. In both layers -1 means no
 * control byte, which keeps it apart from 0x00, a real result. The last test runs a key filter
 * over each byte value.
 */
#include "terminal/keys/KeyBytes.h"

#include <gtest/gtest.h>

TEST(KeyBytes, TypedCharactersInEachEncoding)
{
    // A character the encoding has no place for becomes a single "?", as é does in code page 1251.
    // UTF-8 can hold each one, from one byte for "7" to four for U+1F600.
    struct Case {
        char32_t character;
        TextEncoding encoding;
        std::string bytes;
    } const cases[] = {
        {U'Я', TextEncoding::Utf8, "\xD0\xAF"},
        {U'ё', TextEncoding::Utf8, "\xD1\x91"},
        {U'7', TextEncoding::Utf8, "7"},
        {U'€', TextEncoding::Utf8, "\xE2\x82\xAC"},
        {U'\U0001F600', TextEncoding::Utf8, "\xF0\x9F\x98\x80"},
        {U'é', TextEncoding::Utf8, "\xC3\xA9"},
        {U'Я', TextEncoding::Cp1251, "\xDF"},
        {U'€', TextEncoding::Cp1251, "\x88"},
        {U'é', TextEncoding::Cp1251, "?"},
        {U'Я', TextEncoding::Koi8r, "\xF1"},
        {U'ё', TextEncoding::Koi8r, "\xA3"},
        {U'€', TextEncoding::Koi8r, "?"},
        {U'Я', TextEncoding::Cp866, "\x9F"},
        {U'ё', TextEncoding::Cp866, "\xF1"},
        {U'\U0001F600', TextEncoding::Cp866, "?"},
        {U',', TextEncoding::Cp866, ","},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CharacterBytes(c.character, c.encoding), c.bytes)
            << std::hex << unsigned(c.character) << " " << int(c.encoding);
}

TEST(KeyBytes, EnterSends)
{
    EXPECT_EQ(EnterBytes(EnterSends::Cr), "\r");
    EXPECT_EQ(EnterBytes(EnterSends::Lf), "\n");
    EXPECT_EQ(EnterBytes(EnterSends::CrLf), "\r\n");
}

TEST(KeyBytes, ControlCharacters)
{
    // Letters give the same byte in either case: 'a' (0x61) and 'A' (0x41) both keep their low
    // five bits, 0x01. Masking alone would also turn '{' into 0x1B, so the -1 rows hold the limits
    // of the range. The last two letters are Cyrillic.
    struct Case {
        char32_t character;
        int byte;
    } const cases[] = {
        {U'a', 0x01}, {U'A', 0x01},  {U'c', 0x03}, {U'V', 0x16}, {U'x', 0x18}, {U'z', 0x1A}, {U'Z', 0x1A}, {U'@', 0x00},
        {U'[', 0x1B}, {U'\\', 0x1C}, {U']', 0x1D}, {U'^', 0x1E}, {U'_', 0x1F}, {U'1', -1},   {U'2', -1},   {U'6', -1},
        {U'-', -1},   {U'?', -1},    {U'`', -1},   {U'{', -1},   {U'}', -1},   {U'~', -1},   {U'С', -1},   {U'х', -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ControlCharacterByte(c.character), c.byte) << std::hex << unsigned(c.character);
}

// The layout's character first; where it gives none, the US character on the
// same key (the Russian layout's letters, '"' on Shift+2, ',' on Shift+6).
// The Russian М sits on the key of V, Ь on that of M.
TEST(KeyBytes, CtrlKeys)
{
    // 'y' at 52 gives 0x19 although the US key there is z, so the layout wins when it can. '"' at
    // 11 has no control byte and falls back to US '@' with Shift, giving 0x00; '2' on the same key
    // without Shift gives -1. Keycodes 0 and 200 have no US character to fall back on.
    struct Case {
        char32_t layoutCharacter;
        unsigned keycode;
        bool shift;
        int byte;
    } const cases[] = {
        {U'c', 54, false, 0x03}, {U'C', 54, true, 0x03},  {U'С', 54, false, 0x03},  {U'Ф', 38, false, 0x01},
        {U'Я', 52, false, 0x1A}, {U'М', 55, false, 0x16}, {U'Ь', 58, false, 0x0D},  {U'Й', 24, true, 0x11},
        {U'Х', 34, false, 0x1B}, {U'Ъ', 35, false, 0x1D}, {U'\\', 51, false, 0x1C}, {U'"', 11, true, 0x00},
        {U',', 15, true, 0x1E},  {U'_', 20, true, 0x1F},  {U'y', 52, false, 0x19},  {U'z', 29, false, 0x1A},
        {U'2', 11, false, -1},   {U'6', 15, false, -1},   {U'-', 20, false, -1},    {U'1', 10, false, -1},
        {U'Ё', 49, false, -1},   {U'Ж', 47, false, -1},   {U'.', 61, false, -1},    {U'С', 0, false, -1},
        {U'С', 200, false, -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CtrlKeyByte(c.layoutCharacter, c.keycode, c.shift), c.byte)
            << std::hex << unsigned(c.layoutCharacter) << std::dec << " at " << c.keycode;
}

TEST(KeyBytes, OnlyCommaAndDigitsPassTheFilter)
{
    // The counter is an int so that it can reach 256 and end the loop; an unsigned char would wrap
    // to 0.
    for (int key = 0; key < 256; ++key) {
        const bool expected = key == ',' || (key >= '0' && key <= '9');
        EXPECT_EQ(PassesKeyFilter(static_cast<unsigned char>(key)), expected) << key;
    }
}
