#include "terminal/ReadStamps.h"

#include <gtest/gtest.h>

TEST(ReadStampsTest, EachByteHasTheStampOfTheReadThatBroughtIt)
{
    ReadStamps stamps;
    EXPECT_EQ(stamps.at(0), std::nullopt);
    stamps.written(0);
    stamps.received(25, 1000);
    stamps.received(30, 1033);
    stamps.received(100, 1066);
    EXPECT_EQ(stamps.at(0), std::nullopt);
    EXPECT_EQ(stamps.at(24), std::nullopt);
    EXPECT_EQ(stamps.at(25), 1000);
    EXPECT_EQ(stamps.at(29), 1000);
    EXPECT_EQ(stamps.at(30), 1033);
    EXPECT_EQ(stamps.at(99), 1033);
    EXPECT_EQ(stamps.at(100), 1066);
    EXPECT_EQ(stamps.at(1u << 30), 1066);
    stamps.written(120);
    EXPECT_EQ(stamps.at(119), 1066);
    EXPECT_EQ(stamps.at(120), std::nullopt);
}

TEST(ReadStampsTest, ReadsOfOneMillisecondCountOnce)
{
    ReadStamps stamps;
    for (std::uint64_t read = 0; read < 1000; ++read)
        stamps.received(read * 10, 5000 + std::int64_t(read / 100));
    EXPECT_EQ(stamps.count(), 10u);
    EXPECT_EQ(stamps.at(999), 5000);
    EXPECT_EQ(stamps.at(1000), 5001);
    EXPECT_EQ(stamps.at(9999), 5009);
}

TEST(ReadStampsTest, StartAfreshAfterAClearOrAtAnOffsetAlreadyStamped)
{
    ReadStamps stamps;
    stamps.received(0, 10);
    stamps.received(50, 20);
    stamps.received(50, 30);
    EXPECT_EQ(stamps.at(50), 30);
    stamps.clear();
    EXPECT_EQ(stamps.count(), 0u);
    EXPECT_EQ(stamps.at(10), std::nullopt);
    stamps.received(0, 40);
    EXPECT_EQ(stamps.at(10), 40);
}
