// The wait for a hung-up port's device: one try at each place per look, quiet
// while the device is away or settles, one report when it will not open.
#include "terminal/port/DeviceReturnWait.h"

#include "platform/WinError.h"
#include "testing/SteppedFrameClock.h"

#include <gtest/gtest.h>

#include <map>

namespace {

class DeviceReturn : public testing::Test {
protected:
    // What an open of each path answers; a path not named is away.
    std::map<std::string, DWORD> answers;
    std::vector<std::string> tried;
    std::vector<DWORD> reports;
    std::shared_ptr<SteppedFrameClock> clock = std::make_shared<SteppedFrameClock>();
    DeviceReturnWait wait{clock,
                          [this](const std::string &path) {
                              tried.push_back(path);
                              const auto answer = answers.find(path);
                              return answer == answers.end() ? DWORD(ERROR_FILE_NOT_FOUND) : answer->second;
                          },
                          [this](DWORD code) { reports.push_back(code); }};

    void Begin()
    {
        wait.begin([] { return std::vector<std::string>{"/dev/ttyUSB0", "/dev/ttyUSB1"}; });
    }
};

TEST_F(DeviceReturn, OpensTheFirstPlaceThatOpensAndEnds)
{
    Begin();
    EXPECT_TRUE(wait.isWaiting());
    EXPECT_FALSE(wait.look());
    EXPECT_EQ(tried, (std::vector<std::string>{"/dev/ttyUSB0", "/dev/ttyUSB1"}));

    answers["/dev/ttyUSB1"] = ERROR_SUCCESS;
    tried.clear();
    EXPECT_TRUE(wait.look());
    EXPECT_FALSE(wait.isWaiting());
    EXPECT_FALSE(wait.look());
    EXPECT_EQ(tried, (std::vector<std::string>{"/dev/ttyUSB0", "/dev/ttyUSB1"}));
    EXPECT_TRUE(reports.empty());
}

TEST_F(DeviceReturn, ADeviceThatStaysAwayIsNeverReported)
{
    Begin();
    for (int i = 0; i < 10; ++i) {
        EXPECT_FALSE(wait.look());
        clock->step(DeviceReturnWait::kSettleMs);
    }
    EXPECT_TRUE(wait.isWaiting());
    EXPECT_TRUE(reports.empty());
}

// Refused from when it is first found there: quiet until the settling time is
// over, then reported once, and still tried until it opens.
TEST_F(DeviceReturn, ADeviceThatWillNotOpenIsReportedOnceAfterItSettles)
{
    Begin();
    answers["/dev/ttyUSB1"] = ERROR_ACCESS_DENIED;
    EXPECT_FALSE(wait.look());
    clock->step(DeviceReturnWait::kSettleMs - 1);
    EXPECT_FALSE(wait.look());
    EXPECT_TRUE(reports.empty());
    clock->step(1);
    EXPECT_FALSE(wait.look());
    EXPECT_EQ(reports, std::vector<DWORD>{ERROR_ACCESS_DENIED});
    for (int i = 0; i < 5; ++i) {
        clock->step(DeviceReturnWait::kSettleMs);
        EXPECT_FALSE(wait.look());
    }
    EXPECT_EQ(reports.size(), 1u);

    answers["/dev/ttyUSB1"] = ERROR_SUCCESS;
    EXPECT_TRUE(wait.look());
    EXPECT_EQ(reports.size(), 1u);
}

// Gone again before it settled: its settling starts over when it is back.
TEST_F(DeviceReturn, SettlingStartsOverWhenTheDeviceGoesAgain)
{
    Begin();
    answers["/dev/ttyUSB0"] = ERROR_IO_DEVICE;
    EXPECT_FALSE(wait.look());
    clock->step(DeviceReturnWait::kSettleMs - 1);
    answers.clear();
    EXPECT_FALSE(wait.look());
    answers["/dev/ttyUSB0"] = ERROR_IO_DEVICE;
    clock->step(1);
    EXPECT_FALSE(wait.look());
    clock->step(DeviceReturnWait::kSettleMs - 1);
    EXPECT_FALSE(wait.look());
    EXPECT_TRUE(reports.empty());
    clock->step(1);
    EXPECT_FALSE(wait.look());
    EXPECT_EQ(reports, std::vector<DWORD>{ERROR_IO_DEVICE});
}

TEST_F(DeviceReturn, EndStopsTheLooks)
{
    Begin();
    answers["/dev/ttyUSB0"] = ERROR_SUCCESS;
    wait.end();
    EXPECT_FALSE(wait.isWaiting());
    EXPECT_FALSE(wait.look());
    EXPECT_TRUE(tried.empty());
}

} // namespace
