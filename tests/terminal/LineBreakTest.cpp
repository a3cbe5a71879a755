// BREAK on the fake device under a stepped clock: held for the length asked,
// nothing sent with it, and the port's refusals passed on.
#include "terminal/port/LineBreak.h"

#include "serial/Comm.h"
#include "testing/FakeDeviceProvider.h"
#include "testing/SteppedFrameClock.h"

#include <gtest/gtest.h>

namespace {

using Change = FakeDevice::BreakChange;

// Joins a LineBreak to a fake device and a clock that moves only when a test steps it. The members
// are built in order: the provider before the scope that refers to it, the clock and failures
// before the LineBreak that uses them.
class LineBreakOnFake : public testing::Test {
protected:
    void SetUp() override
    {
        // The device stamps its break changes from the same clock, so the times in breaks() can be
        // compared exactly.
        device.setClock([this] { return clock->nowMs(); });
        port = CreateFileA("fake", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(port, INVALID_HANDLE_VALUE);
    }
    void TearDown() override { CloseHandle(port); }

    FakeDeviceProvider provider;
    ScopedDeviceProvider scoped{provider};
    FakeDevice &device = provider.device("fake");
    std::shared_ptr<SteppedFrameClock> clock = std::make_shared<SteppedFrameClock>();
    std::vector<DWORD> failures;
    LineBreak lineBreak{clock, [this](DWORD code) { failures.push_back(code); }};
    HANDLE port = nullptr;
};

TEST_F(LineBreakOnFake, HoldsTheLineForTheLengthAndSendsNothingElse)
{
    for (const std::int64_t length : {1, 250, 1000}) {
        SCOPED_TRACE(length);
        const std::int64_t start = clock->nowMs();
        ASSERT_EQ(lineBreak.send(port, length), DWORD(ERROR_SUCCESS));
        // Stops one millisecond short: a 250 ms break is still held at start + 249 and let go at
        // start + 250.
        clock->step(length - 1);
        EXPECT_TRUE(device.inBreak());
        // A second ask while held neither restarts nor stretches it.
        EXPECT_EQ(lineBreak.send(port, 5000), DWORD(ERROR_SUCCESS));
        clock->step(1);
        EXPECT_FALSE(device.inBreak());
        EXPECT_EQ(device.breaks().back(), (Change{false, start + length}));
        // Runs well past the 5000 ms of the second ask, so a release left over from it would show
        // up in the list below.
        clock->step(10000);
    }
    // Each round starts 10000 ms after the last release: 1 + 10000 = 10001, held for 250 until
    // 10251, then 20251 to 21251.
    EXPECT_EQ(
        device.breaks(),
        (std::vector<Change>{{true, 0}, {false, 1}, {true, 10001}, {false, 10251}, {true, 20251}, {false, 21251}}));
    EXPECT_EQ(device.output(), "");
    EXPECT_TRUE(failures.empty());
}

TEST_F(LineBreakOnFake, EndLetsTheLineGoAtOnce)
{
    ASSERT_EQ(lineBreak.send(port, 250), DWORD(ERROR_SUCCESS));
    clock->step(100);
    lineBreak.end();
    EXPECT_EQ(device.breaks(), (std::vector<Change>{{true, 0}, {false, 100}}));
    // Passes the 250 ms at which the break would have ended by itself; the count stays at two
    // because no second release follows.
    clock->step(1000);
    EXPECT_EQ(device.breaks().size(), 2u);
}

TEST_F(LineBreakOnFake, RefusalsAreReportedWithTheirCodes)
{
    device.failAt(CommOp::SetCommBreak, ERROR_NOT_SUPPORTED);
    EXPECT_EQ(lineBreak.send(port, 250), DWORD(ERROR_NOT_SUPPORTED));
    EXPECT_FALSE(lineBreak.isHeld());
    device.clearFailure(CommOp::SetCommBreak);
    // This refusal comes when the time is up, long after send() has returned success, so it can
    // reach the caller only through the callback. The break counts as over even so.
    device.failAt(CommOp::ClearCommBreak, ERROR_GEN_FAILURE);
    ASSERT_EQ(lineBreak.send(port, 250), DWORD(ERROR_SUCCESS));
    clock->step(250);
    EXPECT_EQ(failures, std::vector<DWORD>{ERROR_GEN_FAILURE});
    EXPECT_FALSE(lineBreak.isHeld());
}

} // namespace
