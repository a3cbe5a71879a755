#include "terminal/RowBreaks.h"

#include <gtest/gtest.h>

#include <string>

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

} // namespace

TEST(RowBreaks, LastRowStartsWhereGreedyWrappingPutsIt)
{
    struct Case {
        const char *name;
        std::string bytes;
        std::size_t lastRow;
    };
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
    EXPECT_EQ(first.next, 10u);
    EXPECT_EQ(first.width, 7 * 64);
    const std::string overhanging = "xfx";
    EXPECT_EQ(RowFrom(metrics, overhanging.data(), 0, overhanging.size()).width, 3 * 64);
    EXPECT_EQ(RowFrom(metrics, overhanging.data(), 0, 2).width, 3 * 64);
}

TEST(RowBreaks, RowsCountFromWhereTheyAreToldToBegin)
{
    const std::string bytes(30, 'x');
    const RowMetrics metrics = TenPixelRows();
    EXPECT_EQ(RowFrom(metrics, bytes.data(), 3, 30).next, 13u);
    EXPECT_EQ(RowFrom(metrics, bytes.data(), 3, 9).next, 9u);
    EXPECT_EQ(LastRowStart(metrics, bytes.data(), 3, 30), 23u);
    EXPECT_EQ(LastRowStart(metrics, bytes.data(), 3, 13), 3u);
    EXPECT_EQ(LastRowStart(metrics, bytes.data(), 3, 14), 13u);
}
