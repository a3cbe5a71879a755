/*
 * Checks that StampText formats epoch milliseconds as local time of day.
 */
#include "terminal/text/ReceiveStamp.h"

#include "testing/TimeZone.h"

#include <gtest/gtest.h>

TEST(ReceiveStampTest, ShowsLocalTimeToTheMillisecond)
{
    // POSIX zone strings count westwards, so -3 means three hours ahead of UTC.
    SetTimeZone("MSK-3");
    // 2026-12-15 20:47:38.007 UTC is 23:47:38.007 in Moscow.
    EXPECT_EQ(StampText(1797367658007), "23:47:38.007");
    SetTimeZone("UTC0");
    EXPECT_EQ(StampText(1797367658007), "20:47:38.007");
    // Times before the epoch round down into the previous day.
    EXPECT_EQ(StampText(-1), "23:59:59.999");
    EXPECT_EQ(StampText(0), "00:00:00.000");
}
