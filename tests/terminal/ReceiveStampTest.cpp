#include "terminal/text/ReceiveStamp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

TEST(ReceiveStampTest, ShowsLocalTimeToTheMillisecond)
{
    setenv("TZ", "MSK-3", 1);
    tzset();
    // 2026-12-15 20:47:38.007 UTC is 23:47:38.007 in Moscow.
    EXPECT_EQ(StampText(1797367658007), "23:47:38.007");
    setenv("TZ", "UTC0", 1);
    tzset();
    EXPECT_EQ(StampText(1797367658007), "20:47:38.007");
    EXPECT_EQ(StampText(-1), "23:59:59.999");
    EXPECT_EQ(StampText(0), "00:00:00.000");
}
