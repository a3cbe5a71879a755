/*
 * Checks that port names sort with their digit runs compared as numbers.
 */
#include "serial/discovery/NaturalOrder.h"

#include <gtest/gtest.h>

TEST(NaturalOrder, NumbersCompareByValue)
{
    struct Case {
        const char *less;
        const char *greater;
    } const cases[] = {
        {"ttyS2", "ttyS10"},   {"ttyS9", "ttyS10"},      {"ttyACM0", "ttyS0"},
        {"ttyS31", "ttyUSB0"}, {"ttyS", "ttyS0"},        {"ttyS01", "ttyS1"},
        {"ttyS1", "ttyS02"},   {"ttyUSB1a", "ttyUSB1b"}, {"a99999999999999999999", "a100000000000000000000"},
    };
    // Checked both ways round, so equal values such as 01 and 1 still need a fixed order. The
    // longest numbers do not fit in 64 bits.
    for (const auto &c : cases) {
        EXPECT_TRUE(NaturalLess(c.less, c.greater)) << c.less << " < " << c.greater;
        EXPECT_FALSE(NaturalLess(c.greater, c.less)) << c.greater << " < " << c.less;
    }
    EXPECT_FALSE(NaturalLess("ttyS1", "ttyS1"));
}
