/*
 * Checks the rows of a hex dump, the column arithmetic behind them and the choice of a glyph that
 * fits one cell. Bytes first become one glyph each through the encoding, and the row builder then
 * joins offset, hex digits and glyphs into a line. The table of dumps compares whole rows, while
 * the column tests check that a column leads back to the right byte in the same layout. Rows are
 * turned into UTF-8 so that they can be compared with literals.
 */
#include "terminal/text/HexRowText.h"
#include "terminal/text/EncodedText.h"
#include "terminal/text/OneCellGlyph.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Encodes each UTF-16 unit by itself, in one to three bytes. Surrogate pairs are not joined, which
// is enough for these rows, where a character above U+FFFF is expected as a one-unit mark.
std::string Utf8(const std::u16string &text)
{
    std::string out;
    for (const char16_t c : text) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            // П is U+041F: its top five bits give 0xD0 and its low six give 0x9F.
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else {
            // □ is U+25A1, which splits into 2, 0x16 and 0x21 and so becomes E2 96 A1.
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// The rows the hex view shows for bytes whose first is at offset, their
// glyphs read in the encoding with the bytes around each row.
std::vector<std::string> Dump(const std::string &bytes, std::uint64_t offset, TextEncoding encoding)
{
    // Glyphs are found for all the bytes at once and not row by row. A € that begins at byte 15 is
    // thus drawn at the end of the first row, and the second row starts with two dots for its
    // other bytes; read alone, they would look malformed.
    std::u32string glyphs(bytes.size(), U'#');
    ToByteGlyphs(encoding, bytes.data(), bytes.size(), 0, bytes.size(), glyphs.data());
    std::vector<std::string> rows;
    // The last row takes what is left: 21 bytes give rows of 16 and 5. Without bytes the loop does
    // not run and there are no rows at all.
    for (std::size_t at = 0; at < bytes.size(); at += kHexRowBytes)
        rows.push_back(Utf8(
            HexRowText(offset + at, bytes.data() + at, std::min(kHexRowBytes, bytes.size() - at), glyphs.data() + at)));
    return rows;
}

// One byte of each value in order, so a byte's place in the dump equals its value.
std::string AllBytes()
{
    std::string bytes;
    for (int byte = 0; byte < 256; ++byte)
        bytes += char(byte);
    return bytes;
}

// The encoding comes last and has a default, so the CP1251 cases can leave it out.
struct DumpCase {
    const char *name;
    std::string bytes;
    std::uint64_t offset;
    // The glyph column starts at the same place in a short row as in a full one, so the missing
    // hex digits are expected as spaces.
    std::vector<std::string> rows;
    TextEncoding encoding = TextEncoding::Cp1251;
};

} // namespace

class HexRowTextTest : public testing::TestWithParam<DumpCase> {};

TEST_P(HexRowTextTest, MatchesTheReferenceDump)
{
    EXPECT_EQ(Dump(GetParam().bytes, GetParam().offset, GetParam().encoding), GetParam().rows);
}

// The function at the end makes each case's name part of its test's name. GoogleTest accepts just
// letters, digits and underscores there and wants no repeats, so a new case needs such a name.
INSTANTIATE_TEST_SUITE_P(
    Dumps, HexRowTextTest,
    testing::Values(DumpCase{"empty", "", 0, {}},
                    DumpCase{"all256",
                             AllBytes(),
                             0,
                             {
                                 "00000000  00 01 02 03 04 05 06 07  08 09 0A 0B 0C 0D 0E 0F  □☺☻♥♦♣♠•◘○◙♂♀♪♫☼",
                                 "00000010  10 11 12 13 14 15 16 17  18 19 1A 1B 1C 1D 1E 1F  ►◄↕‼¶§▬↨↑↓→←∟↔▲▼",
                                 "00000020  20 21 22 23 24 25 26 27  28 29 2A 2B 2C 2D 2E 2F   !\"#$%&'()*+,-./",
                                 "00000030  30 31 32 33 34 35 36 37  38 39 3A 3B 3C 3D 3E 3F  0123456789:;<=>?",
                                 "00000040  40 41 42 43 44 45 46 47  48 49 4A 4B 4C 4D 4E 4F  @ABCDEFGHIJKLMNO",
                                 "00000050  50 51 52 53 54 55 56 57  58 59 5A 5B 5C 5D 5E 5F  PQRSTUVWXYZ[\\]^_",
                                 "00000060  60 61 62 63 64 65 66 67  68 69 6A 6B 6C 6D 6E 6F  `abcdefghijklmno",
                                 "00000070  70 71 72 73 74 75 76 77  78 79 7A 7B 7C 7D 7E 7F  pqrstuvwxyz{|}~⌂",
                                 "00000080  80 81 82 83 84 85 86 87  88 89 8A 8B 8C 8D 8E 8F  ЂЃ‚ѓ„…†‡€‰Љ‹ЊЌЋЏ",
                                 "00000090  90 91 92 93 94 95 96 97  98 99 9A 9B 9C 9D 9E 9F  ђ‘’“”•–—□™љ›њќћџ",
                                 "000000A0  A0 A1 A2 A3 A4 A5 A6 A7  A8 A9 AA AB AC AD AE AF  \u00A0ЎўЈ¤Ґ¦§Ё©Є«¬‐®Ї",
                                 "000000B0  B0 B1 B2 B3 B4 B5 B6 B7  B8 B9 BA BB BC BD BE BF  °±Ііґµ¶·ё№є»јЅѕї",
                                 "000000C0  C0 C1 C2 C3 C4 C5 C6 C7  C8 C9 CA CB CC CD CE CF  АБВГДЕЖЗИЙКЛМНОП",
                                 "000000D0  D0 D1 D2 D3 D4 D5 D6 D7  D8 D9 DA DB DC DD DE DF  РСТУФХЦЧШЩЪЫЬЭЮЯ",
                                 "000000E0  E0 E1 E2 E3 E4 E5 E6 E7  E8 E9 EA EB EC ED EE EF  абвгдежзийклмноп",
                                 "000000F0  F0 F1 F2 F3 F4 F5 F6 F7  F8 F9 FA FB FC FD FE FF  рстуфхцчшщъыьэюя",
                             }},
                    DumpCase{"lineLongerThanARow",
                             "The quick brown fox\r\n",
                             0,
                             {
                                 "00000000  54 68 65 20 71 75 69 63  6B 20 62 72 6F 77 6E 20  The quick brown ",
                                 "00000010  66 6F 78 0D 0A                                    fox♪◙",
                             }},
                    DumpCase{"shortRowCyrillicTabAndZero",
                             std::string("\xCF\xF0\xE8\xE2\xE5\xF2\t", 7) + '\0',
                             0,
                             {
                                 "00000000  CF F0 E8 E2 E5 F2 09 00                           Привет○□",
                             }},
                    DumpCase{"offsetPastEightDigits",
                             "AB",
                             0x123456789,
                             {
                                 "123456789  41 42                                             AB",
                             }},
                    DumpCase{"utf8Word",
                             "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\r\n",
                             0,
                             {
                                 "00000000  D0 9F D1 80 D0 B8 D0 B2  D0 B5 D1 82 0D 0A        П·р·и·в·е·т·♪◙",
                             },
                             TextEncoding::Utf8},
                    DumpCase{"utf8CharacterAcrossRows",
                             "0123456789abcde\xE2\x82\xAC!",
                             0,
                             {
                                 "00000000  30 31 32 33 34 35 36 37  38 39 61 62 63 64 65 E2  0123456789abcde€",
                                 "00000010  82 AC 21                                          ··!",
                             },
                             TextEncoding::Utf8},
                    DumpCase{"utf8MalformedAndCutOff",
                             "A\x80"
                             "B\xC3(\t\xD0",
                             0,
                             {
                                 "00000000  41 80 42 C3 28 09 D0                              A\uFFFDB\uFFFD(○\uFFFD",
                             },
                             TextEncoding::Utf8},
                    // Four bytes, a combining accent, a wide letter, a zero-width
                    // space and a C1 control.
                    DumpCase{"utf8CharactersThatTakeNoCellOfTheirOwn",
                             "\xF0\x9F\x98\x80"
                             "e\xCC\x81\xE4\xB8\xAD\xE2\x80\x8B\xC2\x85",
                             0,
                             {
                                 "00000000  F0 9F 98 80 65 CC 81 E4  B8 AD E2 80 8B C2 85     ◇···e◇·◇··◇··□·",
                             },
                             TextEncoding::Utf8}),
    [](const testing::TestParamInfo<DumpCase> &info) { return std::string(info.param.name); });

TEST(HexColumnsTest, FindsTheByteBoundaryUnderAColumn)
{
    const HexColumns columns = HexColumnsAt(0);
    // Eight offset digits and two spaces put the first byte at column 10. A byte takes three
    // columns, and one more space parts the groups, so byte 8 is at 10 + 24 + 1 = 35. Byte 15 ends
    // at column 57, and after two spaces the glyphs begin at 60.
    EXPECT_EQ(columns.hex(0), 10u);
    EXPECT_EQ(columns.hex(8), 35u);
    EXPECT_EQ(columns.glyph(0), 60u);
    // The offset, a first digit, a second digit, the gap between the groups.
    EXPECT_EQ(columns.byteAt(3, 16), 0u);
    // Byte 1 has its digits at 13 and 14, and both lead to it. The space after them, at 15,
    // already belongs to byte 2, and the gap at 34 to byte 8.
    EXPECT_EQ(columns.byteAt(13, 16), 1u);
    EXPECT_EQ(columns.byteAt(14, 16), 1u);
    EXPECT_EQ(columns.byteAt(15, 16), 2u);
    EXPECT_EQ(columns.byteAt(34, 16), 8u);
    // Glyphs, and past the last byte of a short row.
    EXPECT_EQ(columns.byteAt(65, 16), 5u);
    // The second argument is how many bytes the row holds. Column 40 would be a later byte and
    // column 70 the glyph of byte 10, but with three bytes both give 3, the boundary after the
    // last.
    EXPECT_EQ(columns.byteAt(40, 3), 3u);
    EXPECT_EQ(columns.byteAt(70, 3), 3u);
    // The largest offset that fits eight digits. One more takes a ninth, which moves the columns
    // after it by one.
    EXPECT_EQ(HexColumnsAt(0xFFFFFFFF).offsetDigits, 8u);
    EXPECT_EQ(HexColumnsAt(0x100000000).glyph(0), 61u);
}

// Where sixteen do not fit: one group of eight, the glyphs two cells after it.
TEST(HexColumnsTest, ANarrowRowHoldsEightBytes)
{
    // Nine bytes, one more than a narrow row holds, so the last falls into a second row.
    const std::string bytes = "The quick";
    std::u32string glyphs(bytes.size(), U'#');
    ToByteGlyphs(TextEncoding::Cp1251, bytes.data(), bytes.size(), 0, bytes.size(), glyphs.data());
    // All nine bytes are passed, but the row ends after the eighth, as the last argument says.
    EXPECT_EQ(Utf8(HexRowText(0, bytes.data(), bytes.size(), glyphs.data(), 8)),
              "00000000  54 68 65 20 71 75 69 63  The quic");
    EXPECT_EQ(Utf8(HexRowText(8, bytes.data() + 8, 1, glyphs.data() + 8, 8)), "00000008  6B                       k");
    const HexColumns columns = HexColumnsAt(0, 8);
    // Eight bytes from column 10 end at 32, with no gap between groups, so two spaces later the
    // glyphs begin at 35. Column 33 is past the digits of the last byte and gives 8, and column 37
    // is the glyph of byte 2.
    EXPECT_EQ(columns.glyph(0), 35u);
    EXPECT_EQ(columns.byteAt(32, 8), 7u);
    EXPECT_EQ(columns.byteAt(33, 8), 8u);
    EXPECT_EQ(columns.byteAt(37, 8), 2u);
}

TEST(OneCellGlyphTest, MarksWhatCannotTakeACellOfItsOwn)
{
    // U+0370 comes right after the combining accents, whose first and last are in the list below,
    // so the two loops fix the upper edge of that range.
    for (const char32_t itself : {U'A', U'\u00B7', U'\u0370', U'\u0416', U'\u25A1', U'\uFFFD'})
        EXPECT_EQ(OneCellGlyph(itself), char16_t(itself)) << std::uint32_t(itself);
    // Combining and zero-width characters take no cell, and wide ones take two. Those from U+10000
    // up do not fit the single char16_t that is returned.
    for (const char32_t marked :
         {U'\u0300', U'\u036F', U'\u200B', U'\u1161', U'\u4E2D', U'\uAC00', U'\uFEFF', U'\U0001F600', U'\U00010000'})
        EXPECT_EQ(OneCellGlyph(marked), kNoCellMark) << std::uint32_t(marked);
}
