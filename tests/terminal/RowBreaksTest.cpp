/*
 * Checks where RowFrom and LastRowStart wrap text of measured glyphs. Small cases fix the rules by
 * hand, and random text is then compared with a slow walk written here. UTF-8 text is compared
 * with the same characters in a one-byte code page. Widths are in 64ths of a pixel, and a row's
 * next offset is where the following row starts, or the end of the text.
 */
#include "terminal/text/RowBreaks.h"

#include "terminal/keys/KeyBytes.h"
#include "terminal/text/CharacterWidths.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Every glyph one pixel wide, 'f' reaching one pixel past its advance, tab
// stops every four pixels, rows ten pixels wide.
RowMetrics TenPixelRows()
{
    RowMetrics metrics;
    metrics.advance.fill(64);
    metrics.overhang['f'] = 64;
    metrics.tabStop = 4 * 64;
    metrics.width = 10 * 64;
    return metrics;
}

// The rows one glyph at a time, as plainly as they are described.
std::vector<std::size_t> ReferenceRowStarts(const RowMetrics &metrics, const std::string &bytes)
{
    std::vector<std::size_t> starts{0};
    std::size_t afterSpace = 0;
    std::int32_t x = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        // A tab reaches the next stop and never has zero width: from one pixel it advances three,
        // and from four it advances another four.
        const std::int32_t advance = byte == '\t' ? metrics.tabStop - x % metrics.tabStop : metrics.advance[byte];
        // Spaces and tabs may hang past the edge, so only other glyphs break a row. The test
        // against the row's start lets each row keep at least one glyph, without which a glyph
        // wider than the row would loop for ever.
        if (byte != ' ' && byte != '\t' && i > starts.back() && x + advance + metrics.overhang[byte] > metrics.width) {
            // The break goes after the last space of this row, or before the current glyph when
            // the row has none. In "aaa bbb ccc ddd" the glyph at 10 overflows, and the row starts
            // at 8.
            starts.push_back(afterSpace > starts.back() ? afterSpace : i);
            afterSpace = starts.back();
            x = 0;
            // The loop's increment brings i back to the row's first glyph. The new start is at
            // least 1, so the subtraction cannot wrap.
            i = starts.back() - 1;
            continue;
        }
        if (byte == ' ' || byte == '\t')
            afterSpace = i + 1;
        x += advance;
    }
    return starts;
}

} // namespace

TEST(RowBreaks, LastRowStartsWhereGreedyWrappingPutsIt)
{
    struct Case {
        const char *name;
        std::string bytes;
        std::size_t lastRow;
    };
    // In the case of the wide word, the b's first move down to offset 2, fill ten pixels and then
    // break at 12 for want of a space. The overhanging f needs 9 + 1 + 1 pixels, so it starts a
    // new row at 9.
    const Case cases[] = {
        {"nothing", "", 0},
        {"one row", "xxxxxxxxxx", 0},
        {"full rows, anywhere", std::string(25, 'x'), 20},
        {"after the row's last space", "aaa bbb ccc ddd", 8},
        {"spaces hang past the width", "aaaaaaaaaa   bb", 13},
        {"a word wider than a row", "a " + std::string(15, 'b'), 12},
        {"an overhanging glyph", "xxxxxxxxxf", 9},
        {"tabs to the next stop, hanging as spaces do", "x\txx\txx\tx", 8},
    };
    const RowMetrics metrics = TenPixelRows();
    for (const Case &c : cases)
        EXPECT_EQ(LastRowStart(metrics, c.bytes.data(), 0, c.bytes.size()), c.lastRow) << c.name;
}

TEST(RowBreaks, ARowReachesAsFarAsItsGlyphsWithoutTheSpacesThatHang)
{
    const RowMetrics metrics = TenPixelRows();
    const std::string words = "aaa bbb   ccc";
    const Row first = RowFrom(metrics, words.data(), 0, words.size());
    // The three spaces before "ccc" belong to the first row but not to its width, which is the
    // seven pixels of "aaa bbb".
    EXPECT_EQ(first.next, 10u);
    EXPECT_EQ(first.width, 7 * 64);
    const std::string overhanging = "xfx";
    // The overhang of f ends at pixel 3, exactly where the last x ends, so it adds nothing. Cut
    // after the f, the row is still three pixels wide, now because of the overhang.
    EXPECT_EQ(RowFrom(metrics, overhanging.data(), 0, overhanging.size()).width, 3 * 64);
    EXPECT_EQ(RowFrom(metrics, overhanging.data(), 0, 2).width, 3 * 64);
}

TEST(RowBreaks, RowsCountFromWhereTheyAreToldToBegin)
{
    const std::string bytes(30, 'x');
    const RowMetrics metrics = TenPixelRows();
    EXPECT_EQ(RowFrom(metrics, bytes.data(), 3, 30).next, 13u);
    // When the text ends before the row is full, next is the end of the text.
    EXPECT_EQ(RowFrom(metrics, bytes.data(), 3, 9).next, 9u);
    EXPECT_EQ(LastRowStart(metrics, bytes.data(), 3, 30), 23u);
    // Ten glyphs from 3 to 13 fill the row exactly and start no new one; the eleventh does.
    EXPECT_EQ(LastRowStart(metrics, bytes.data(), 3, 13), 3u);
    EXPECT_EQ(LastRowStart(metrics, bytes.data(), 3, 14), 13u);
}

TEST(RowBreaks, EveryRowOfRandomTextStartsWhereTheGlyphByGlyphWalkPutsIt)
{
    RowMetrics metrics = TenPixelRows();
    // The w is wider than the one-pixel row below, which covers rows that must accept a glyph too
    // wide for them.
    metrics.advance['w'] = 3 * 64;
    std::mt19937 random(7);
    const std::string alphabet = "aaaaaaaaww  \tf";
    for (const std::int32_t width : {1, 10, 37, 200}) {
        metrics.width = width * 64;
        std::string bytes(3000, 'a');
        for (char &byte : bytes)
            byte = alphabet[random() % alphabet.size()];
        const std::vector<std::size_t> expected = ReferenceRowStarts(metrics, bytes);
        std::vector<std::size_t> rows{0};
        // Each row is found from the start of the one before, so one wrong break would shift those
        // after it. A next equal to the text's size is the end and not another row.
        for (std::size_t next; (next = RowFrom(metrics, bytes.data(), rows.back(), bytes.size()).next) < bytes.size();)
            rows.push_back(next);
        EXPECT_EQ(rows, expected) << "rows " << width << " pixels wide";
        EXPECT_EQ(LastRowStart(metrics, bytes.data(), 0, bytes.size()), expected.back());
    }
}

// UTF-8 rows hold the characters that the rows of the same text in code page
// 1251, one byte each, hold: they break between characters, never inside one.
TEST(RowBreaks, Utf8RowsHoldWhatOneByteRowsOfTheSameCharactersHold)
{
    RowMetrics cp1251 = TenPixelRows();
    cp1251.advance[0xE6] = 3 * 64; // ж
    cp1251.overhang[0xF4] = 64;    // ф
    // Gives ж and ф the same advance and overhang as their bytes in the one-byte table, so the two
    // texts differ only in encoding.
    CharacterWidths widths([](char32_t c) { return GlyphWidth{c == U'ж' ? 3 * 64 : 64, c == U'ф' ? 64 : 0}; });
    RowMetrics utf8 = TenPixelRows();
    utf8.characters = &widths;
    std::mt19937 random(11);
    const std::u32string alphabet = U"ааааажж  \tфaw";
    for (const std::int32_t width : {1, 10, 37, 200}) {
        cp1251.width = utf8.width = width * 64;
        std::string oneByte;
        std::string text;
        // Maps a character's index, which is also its offset in the one-byte text, to its offset
        // in the UTF-8 text. After five Cyrillic letters, index 5 maps to byte 10.
        std::vector<std::size_t> offsets;
        for (int i = 0; i < 2000; ++i) {
            const char32_t c = alphabet[random() % alphabet.size()];
            offsets.push_back(text.size());
            oneByte += CharacterBytes(c, TextEncoding::Cp1251);
            text += CharacterBytes(c, TextEncoding::Utf8);
        }
        offsets.push_back(text.size());
        std::vector<std::size_t> expected;
        for (std::size_t start = 0; start < oneByte.size();
             start = RowFrom(cp1251, oneByte.data(), start, oneByte.size()).next)
            expected.push_back(offsets[start]);
        std::vector<std::size_t> rows;
        for (std::size_t start = 0; start < text.size(); start = RowFrom(utf8, text.data(), start, text.size()).next)
            rows.push_back(start);
        EXPECT_EQ(rows, expected) << "rows " << width << " pixels wide";
        EXPECT_EQ(LastRowStart(utf8, text.data(), 0, text.size()), expected.back());
        EXPECT_EQ(RowFrom(utf8, text.data(), 0, text.size()).width,
                  RowFrom(cp1251, oneByte.data(), 0, oneByte.size()).width);
    }
}

// Each byte of a malformed or cut-off sequence is a glyph of its own.
TEST(RowBreaks, Utf8MalformedBytesAreAGlyphEach)
{
    CharacterWidths widths([](char32_t) { return GlyphWidth{64, 0}; });
    RowMetrics metrics = TenPixelRows();
    metrics.characters = &widths;
    const std::string letters = "ПППППППППППП";
    // Ten letters of two bytes each fill the row, so it ends at byte 20.
    EXPECT_EQ(RowFrom(metrics, letters.data(), 0, letters.size()).next, 20u);
    // An end at 3 cuts the second letter in half. Its lone first byte counts as one glyph, which
    // makes the row two pixels wide.
    EXPECT_EQ(RowFrom(metrics, letters.data(), 0, 3).next, 3u);
    EXPECT_EQ(RowFrom(metrics, letters.data(), 0, 3).width, 2 * 64);
    // 0x9F can only continue a sequence, so without a lead byte each one is malformed and ten of
    // them fill a row.
    const std::string malformed(12, '\x9F');
    EXPECT_EQ(RowFrom(metrics, malformed.data(), 0, malformed.size()).next, 10u);
    EXPECT_EQ(LastRowStart(metrics, malformed.data(), 0, malformed.size()), 10u);
}
