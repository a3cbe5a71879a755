/*
 * Pins the exact texts and the per mille figure shown for a send, including a zero total, no bytes
 * or no time yet, and more sent than the total.
 */
#include "terminal/send/SendProgress.h"

#include <gtest/gtest.h>

TEST(SendProgress, Texts)
{
    EXPECT_EQ(BytesSentText(1024, 1048576), "1 024 из 1 048 576 байт");
    EXPECT_EQ(BytesSentText(999, 0), "999 байт");
    EXPECT_EQ(RateText(0, 100, 1000), "");
    EXPECT_EQ(RateText(100, 100, 0), "");
    // 9830 / 1024 is 9.599, cut to 9,5 and not rounded; the 9830 * 100 bytes left take 100
    // seconds, 1:40.
    EXPECT_EQ(RateText(9830, 9830 * 101, 1000), "9,5 КБ/с, осталось 1:40");
    EXPECT_EQ(RateText(10, 10 + 3600 * 10, 1000), "10 Б/с, осталось 1:00:00");
    EXPECT_EQ(RateText(3 * 1048576, 0, 1000), "3,0 МБ/с");
    EXPECT_EQ(PerMille(1, 3), 333);
    EXPECT_EQ(PerMille(5, 0), 0);
    EXPECT_EQ(PerMille(7, 5), 1000);
}
