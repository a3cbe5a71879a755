/*
 * Drives the pacer with a clock moved by hand and records the time of each run. A request after a
 * quiet spell runs at once, while requests within a frame of the last run are gathered into one at
 * its end.
 */
#include "terminal/pacing/FramePacer.h"
#include "testing/SteppedFrameClock.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int64_t kFrame = 33;

struct Paced : ::testing::Test {
    // The pacer is built from the clock and writes to the runs, so both are declared before it.
    std::shared_ptr<SteppedFrameClock> clock = std::make_shared<SteppedFrameClock>();
    std::vector<std::int64_t> runs;
    FramePacer pacer{clock, kFrame, [this] { runs.push_back(clock->nowMs()); }};
};

} // namespace

TEST_F(Paced, FirstRequestRunsAtOnceAndLaterOnesWaitForTheFrameToEnd)
{
    clock->step(5);
    pacer.request();
    EXPECT_EQ(runs, std::vector<std::int64_t>({5}));
    clock->step(10);
    for (int i = 0; i < 50; ++i)
        pacer.request();
    EXPECT_TRUE(pacer.isWaiting());
    // Time is 15 here and the frame begun at 5 ends at 38, so this stops at 37, one short.
    clock->step(kFrame - 11);
    EXPECT_EQ(runs.size(), 1u);
    clock->step(1);
    EXPECT_EQ(runs, std::vector<std::int64_t>({5, 5 + kFrame}));
    EXPECT_FALSE(pacer.isWaiting());
    // After a quiet spell the next request does not wait.
    clock->step(3 * kFrame);
    pacer.request();
    EXPECT_EQ(runs.back(), clock->nowMs());
}

TEST_F(Paced, AfterFrameWaitsAWholeFrameFromNowAndCancelStopsIt)
{
    clock->step(100);
    pacer.requestAfterFrame();
    // The second request starts the wait anew: due at 120 + 33 = 153, not at 133.
    clock->step(20);
    pacer.requestAfterFrame();
    clock->step(kFrame - 1);
    EXPECT_TRUE(runs.empty());
    clock->step(1);
    EXPECT_EQ(runs, std::vector<std::int64_t>({120 + kFrame}));

    pacer.requestAfterFrame();
    pacer.cancel();
    clock->step(10 * kFrame);
    EXPECT_EQ(runs.size(), 1u);
}
