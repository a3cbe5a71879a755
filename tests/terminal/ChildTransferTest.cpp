// lrzsz's own programs on both ends of a line with a delay: ours run as the
// child on the port, a pseudo-terminal, the far end's on the line's other end.
#include "terminal/send/ChildTransfer.h"
#include "serial/Comm.h"
#include "terminal/send/TransferCommand.h"
#include "testing/DelayedLine.h"
#include "testing/FarEndProgram.h"
#include "testing/ScopedPosixDevices.h"
#include "testing/SteppedFrameClock.h"
#include "testing/TempTree.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <poll.h>
#include <random>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

std::string RandomBytes(std::size_t count)
{
    std::mt19937 random(5);
    std::string bytes(count, '\0');
    for (char &byte : bytes)
        byte = static_cast<char>(random());
    return bytes;
}

std::string Contents(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// What the far end reads up to and with last; what came before it only if it
// does not come within a guard of half a minute.
std::string ReadThrough(int fd, char last)
{
    std::string got;
    pollfd p{fd, POLLIN, 0};
    while ((got.empty() || got.back() != last) && poll(&p, 1, 30000) > 0) {
        char byte = 0;
        if (read(fd, &byte, 1) != 1)
            break;
        got += byte;
    }
    return got;
}

class ChildTransferTest : public ::testing::TestWithParam<SendMode> {
protected:
    void SetUp() override
    {
        port =
            CreateFileA(line.nearPath().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(port, INVALID_HANDLE_VALUE);
        DCB dcb;
        ASSERT_TRUE(GetCommState(port, &dcb));
        ASSERT_TRUE(SetCommState(port, &dcb));
        ASSERT_EQ(mkdir(ours.c_str(), 0700), 0);
        ASSERT_EQ(mkdir(theirs.c_str(), 0700), 0);
    }
    void TearDown() override { CloseHandle(port); }

    // Runs both ends until ours has ended, and the far end's too where it
    // must; five minutes of real time are only a guard. A far end that lingers
    // after the transfer (sz waiting for its last answer) holds up nothing.
    DWORD Run(ChildTransfer &transfer, FarEndProgram &far, std::optional<DWORD> &result, bool farMustEnd = true)
    {
        const auto guard = std::chrono::steady_clock::now() + std::chrono::minutes(5);
        int status = 0;
        bool farEnded = !farMustEnd;
        while ((!result || !farEnded) && std::chrono::steady_clock::now() < guard) {
            clock->step(ChildTransfer::kPollMs);
            farEnded = farEnded || far.ended(status);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_TRUE(result.has_value());
        EXPECT_TRUE(farEnded);
        EXPECT_FALSE(transfer.isRunning());
        return result.value_or(ERROR_SEM_TIMEOUT);
    }

    // Lock files in a folder of the test's own, no sysfs of the machine's.
    ScopedPosixDevices devices;
    TempTree tree;
    std::string ours = tree.path() + "/ours";
    std::string theirs = tree.path() + "/theirs";
    // Five milliseconds each way, about what a 128-byte block takes at
    // 230,400 baud: far more than lrzsz takes from an answer to its purge,
    // even on a loaded machine, where half a millisecond lost blocks to it.
    DelayedLine line{std::chrono::milliseconds(5)};
    HANDLE port = INVALID_HANDLE_VALUE;
    std::shared_ptr<SteppedFrameClock> clock = std::make_shared<SteppedFrameClock>();
};

// Hundreds of XMODEM's 128-byte blocks, each a round trip on the line.
constexpr std::size_t kFileSize = 32 * 1024;

TEST_P(ChildTransferTest, AFileGoesOutWhole)
{
    const std::string bytes = RandomBytes(kFileSize);
    std::ofstream(ours + "/file.bin", std::ios::binary) << bytes;
    std::optional<DWORD> result;
    ChildTransfer transfer(clock, port, {[&](DWORD code) { result = code; }});
    FarEndProgram far(ReceiveCommand(GetParam(), "file.bin"), line.farEnd(), theirs);
    ASSERT_EQ(transfer.start(SendCommand(GetParam(), "file.bin"), ours), ERROR_SUCCESS);
    EXPECT_EQ(Run(transfer, far, result, false), ERROR_SUCCESS);
    // The far end has it all once it has said so; it may yet be closing the file.
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (Contents(theirs + "/file.bin") != bytes && std::chrono::steady_clock::now() < guard)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(Contents(theirs + "/file.bin") == bytes);
    EXPECT_GE(transfer.progress().done(), bytes.size() - 1024);
}

TEST_P(ChildTransferTest, AFileComesInWhole)
{
    const std::string bytes = RandomBytes(kFileSize);
    std::ofstream(theirs + "/file.bin", std::ios::binary) << bytes;
    std::optional<DWORD> result;
    ChildTransfer transfer(clock, port, {[&](DWORD code) { result = code; }});
    FarEndProgram far(SendCommand(GetParam(), "file.bin"), line.farEnd(), theirs);
    ASSERT_EQ(transfer.start(ReceiveCommand(GetParam(), "file.bin"), ours), ERROR_SUCCESS);
    EXPECT_EQ(Run(transfer, far, result, false), ERROR_SUCCESS);
    EXPECT_TRUE(Contents(ours + "/file.bin") == bytes);
}

TEST_P(ChildTransferTest, CancelEndsBothEndsAndThePortWorksOn)
{
    std::ofstream(ours + "/file.bin", std::ios::binary) << RandomBytes(8 * 1024 * 1024);
    std::optional<DWORD> result;
    ChildTransfer transfer(clock, port, {[&](DWORD code) { result = code; }});
    FarEndProgram far(ReceiveCommand(GetParam(), "file.bin"), line.farEnd(), theirs);
    ASSERT_EQ(transfer.start(SendCommand(GetParam(), "file.bin"), ours), ERROR_SUCCESS);
    while (transfer.isRunning() && transfer.progress().done() < 8 * 1024) {
        clock->step(ChildTransfer::kPollMs);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    transfer.cancel();
    EXPECT_EQ(Run(transfer, far, result), ERROR_OPERATION_ABORTED);
    // What is typed now reaches the far end, behind what the cancel sent.
    ASSERT_TRUE(TransmitCommChar(port, 'k'));
    const std::string got = ReadThrough(line.farEnd(), 'k');
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back(), 'k');
}

std::string ProtocolName(const ::testing::TestParamInfo<SendMode> &info)
{
    static const char *const names[] = {"Raw", "Text", "Xmodem", "Xmodem1k", "Ymodem", "Zmodem"};
    return names[int(info.param)];
}

INSTANTIATE_TEST_SUITE_P(EachProtocol, ChildTransferTest,
                         ::testing::Values(SendMode::Xmodem, SendMode::Xmodem1k, SendMode::Ymodem, SendMode::Zmodem),
                         ProtocolName);

// A program that lingers must not keep Morvik's files open: it gets the port
// and its standard error, and nothing that Morvik left inheritable.
using ChildTransferDescriptors = ChildTransferTest;
TEST_F(ChildTransferDescriptors, TheProgramGetsOnlyThePortAndItsErrors)
{
    const int inherited = open("/dev/null", O_RDONLY);
    ASSERT_GE(inherited, 3);
    std::optional<DWORD> result;
    ChildTransfer transfer(clock, port, {[&](DWORD code) { result = code; }});
    ASSERT_EQ(transfer.start({"sh", "-c", "test ! -e /proc/$$/fd/" + std::to_string(inherited)}, ours),
              DWORD(ERROR_SUCCESS));
    const auto guard = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!result && std::chrono::steady_clock::now() < guard) {
        clock->step(ChildTransfer::kPollMs);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    close(inherited);
    EXPECT_EQ(result, std::optional<DWORD>(ERROR_SUCCESS));
}

TEST(ChildTransfer, AProgramNotInstalledIsNotFound)
{
    EXPECT_FALSE(ProgramOnPath("no-such-program-here"));
    ChildTransfer transfer(std::make_shared<SteppedFrameClock>(), nullptr, {});
    EXPECT_EQ(transfer.start({"no-such-program-here"}, "/"), ERROR_FILE_NOT_FOUND);
}

} // namespace
