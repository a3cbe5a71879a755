// The pacer on a real pseudo-terminal, its time a clock the test steps.
#include "terminal/send/SendPacer.h"
#include "serial/Comm.h"
#include "terminal/send/FileSource.h"
#include "testing/PolledWritable.h"
#include "testing/PtyPair.h"
#include "testing/ScopedPosixDevices.h"
#include "testing/SlowFarEnd.h"
#include "testing/SteppedFrameClock.h"
#include "testing/TempTree.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <unistd.h>

namespace {

std::string RandomBytes(std::size_t count)
{
    // The seed is fixed, so each call gives the same bytes for the same count and a failure
    // repeats on the next run.
    std::mt19937 random(7);
    std::string bytes(count, '\0');
    for (char &byte : bytes)
        byte = static_cast<char>(random());
    return bytes;
}

// Each pacer is a local of its test, so it is destroyed before TearDown closes the port it writes
// to and before the members its callback reaches are gone.
class SendPacerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        port =
            CreateFileA(pty.slavePath().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(port, INVALID_HANDLE_VALUE);
        // Raw, as Connect leaves a port.
        DCB dcb;
        ASSERT_TRUE(GetCommState(port, &dcb));
        ASSERT_TRUE(SetCommState(port, &dcb));
    }
    void TearDown() override { CloseHandle(port); }

    std::unique_ptr<SendPacer> Pacer(SendOptions options, std::unique_ptr<SendSource> source)
    {
        // There is no progress callback, and no waiter is handed over. The end callback stores its
        // code in result, which stays empty while the send runs, and that is what the loops in the
        // tests watch.
        return std::make_unique<SendPacer>(clock, port, options, std::move(source),
                                           SendPacer::Events{nullptr, [this](DWORD code) { result = code; }});
    }

    // Lock files in a folder of the test's own, no sysfs of the machine's.
    ScopedPosixDevices devices;
    PtyPair pty;
    HANDLE port = INVALID_HANDLE_VALUE;
    std::shared_ptr<SteppedFrameClock> clock = std::make_shared<SteppedFrameClock>();
    std::optional<DWORD> result;
};

// Steps the clock a millisecond at a time with the device taking its share,
// until the pacer ends; the stepped time that took.
std::int64_t RunWithFarEnd(SteppedFrameClock &clock, SendPacer &pacer, SlowFarEnd &farEnd,
                           const std::optional<DWORD> &result)
{
    const std::int64_t start = clock.nowMs();
    while (!result) {
        clock.step(1);
        // The far end is told the running total, not the bytes of this step. The clock goes first,
        // so what the pacer sends in this millisecond reaches the device before the device's own
        // millisecond passes.
        farEnd.arrive(pacer.sentBytes());
        farEnd.pass(1);
    }
    return clock.nowMs() - start;
}

TEST_F(SendPacerTest, ASlowDeviceLosesNothingAtItsPaceAndThePaceIsTheSetting)
{
    const std::string bytes = RandomBytes(3000);
    SlowFarEnd farEnd(pty, 1000);
    auto pacer = Pacer({2, 0, LineEnding::AsFile}, std::make_unique<BytesSource>(bytes));
    pacer->start();
    const std::int64_t tookMs = RunWithFarEnd(*clock, *pacer, farEnd, result);
    EXPECT_EQ(*result, ERROR_SUCCESS);
    // The send is over once the last byte is written, so the device gets more time to take what
    // still waits before its bytes are compared.
    farEnd.pass(100);
    EXPECT_EQ(farEnd.dropped(), 0u);
    EXPECT_EQ(farEnd.taken(), bytes);
    // 3000 bytes at 2 ms each make 6000 ms, and a tenth either way allows 5400 to 6600.
    EXPECT_NEAR(double(tookMs), 2.0 * bytes.size(), 0.1 * 2.0 * bytes.size());
}

TEST_F(SendPacerTest, WithNoDelayTheSameDeviceDrops)
{
    SlowFarEnd farEnd(pty, 1000);
    // The far end is built as in the paced test and only the delay is gone. Drops here show that
    // the zero drops there come from the pace and not from a device that cannot drop.
    auto pacer = Pacer({}, std::make_unique<BytesSource>(RandomBytes(3000)));
    pacer->start();
    RunWithFarEnd(*clock, *pacer, farEnd, result);
    EXPECT_GT(farEnd.dropped(), 0u);
}

// A far end that reads slowly, a little at a time: the pacer fills the queue,
// waits for the port to become writable each time, never for the clock, and
// every byte arrives once and in order.
TEST_F(SendPacerTest, ASlowReaderGetsAMegabyteWholeWithNoTimerTick)
{
    const std::string bytes = RandomBytes(1 << 20);
    auto wait = std::make_unique<PolledWritable>(port);
    // The pacer takes over the waiter, so the test keeps a reference to wake it by hand and must
    // not use it after the pacer is gone.
    PolledWritable &writable = *wait;
    SendPacer pacer(clock, port, {}, std::make_unique<BytesSource>(bytes),
                    {nullptr, [this](DWORD code) { result = code; }}, std::move(wait));
    pacer.start();
    std::string got;
    int fullQueues = 0;
    // The pacer may end while its last bytes are still in the queue, so the loop also waits for
    // all of them to be read. A step of 0 runs what is due without moving the time, which is why
    // the clock must still show 0 at the end.
    for (int idle = 0; !result || got.size() < bytes.size(); clock->step(0)) {
        if (got.size() < pacer.sentBytes()) {
            // Asks for at most 1000 bytes and never for more than were sent and not yet read.
            got += pty.receive(std::min<std::uint64_t>(1000, pacer.sentBytes() - got.size()));
            idle = 0;
        } else {
            // Counts passes in a row with nothing to read, so a pacer that is never woken fails
            // the test and does not hang it.
            ASSERT_LT(++idle, 1000000) << "the port never became writable";
        }
        // Counted before the wake, which may end the wait.
        fullQueues += writable.isWaiting();
        writable.wake();
    }
    EXPECT_EQ(*result, ERROR_SUCCESS);
    EXPECT_GT(fullQueues, 0);
    EXPECT_EQ(clock->nowMs(), 0);
    // The hashes, and the bare comparison after them, keep a failure from printing two strings of
    // a megabyte.
    EXPECT_EQ(std::hash<std::string>()(got), std::hash<std::string>()(bytes));
    EXPECT_TRUE(got == bytes);
}

TEST_F(SendPacerTest, AFarEndGoneWhileTheQueueIsFullEndsTheSendWithAnError)
{
    SendPacer pacer(clock, port, {}, std::make_unique<BytesSource>(RandomBytes(1 << 20)),
                    {nullptr, [this](DWORD code) { result = code; }}, std::make_unique<PolledWritable>(port));
    pacer.start();
    clock->step(0);
    // Nobody reads the far end, so a megabyte cannot all fit in the queue and the send must still
    // be going on.
    ASSERT_FALSE(result);
    clock->step(SendPacer::kHeldBackMs);
    pty.closeFarEnd();
    // The test never wakes the waiter, so it is this step of the clock that must lead the pacer to
    // find the far end gone.
    clock->step(SendPacer::kHeldBackMs);
    ASSERT_TRUE(result);
    EXPECT_NE(*result, ERROR_SUCCESS);
}

TEST_F(SendPacerTest, TheLineDelayComesAfterEachLine)
{
    // Five lines of two bytes and their break (LF, CR LF or a lone CR).
    const std::string text = "ab\ncd\r\nef\rgh\nij\n";
    SlowFarEnd farEnd(pty, 100000);
    auto pacer = Pacer({1, 50, LineEnding::AsFile}, std::make_unique<BytesSource>(text));
    pacer->start();
    const std::int64_t tookMs = RunWithFarEnd(*clock, *pacer, farEnd, result);
    EXPECT_EQ(farEnd.taken(), text);
    // The text is 3 + 4 + 3 + 3 + 3 = 16 bytes in five lines, so 16 + 250 = 266 ms. CR LF counted
    // as two breaks would give 316, and a lone CR not counted 216, both outside the 10 ms allowed.
    EXPECT_NEAR(double(tookMs), 16 * 1 + 5 * 50, 10);
}

TEST_F(SendPacerTest, PauseHoldsTheRestUntilResume)
{
    const std::string bytes = RandomBytes(100);
    auto pacer = Pacer({10, 0, LineEnding::AsFile}, std::make_unique<BytesSource>(bytes));
    pacer->start();
    // At 10 ms a byte, 95 ms falls between two bytes, so the pause comes with a delay partly run.
    // The 5000 ms spent paused must not add to activeMs.
    clock->step(95);
    const std::uint64_t sent = pacer->sentBytes();
    pacer->pause();
    clock->step(5000);
    EXPECT_EQ(pacer->sentBytes(), sent);
    EXPECT_EQ(pacer->activeMs(), 95);
    pacer->resume();
    // All 100 bytes need about 1000 ms, so 2000 is enough for the rest.
    clock->step(2000);
    EXPECT_EQ(*result, ERROR_SUCCESS);
    EXPECT_EQ(pty.receive(bytes.size()), bytes);
}

TEST_F(SendPacerTest, CancelStopsAtOnce)
{
    auto pacer = Pacer({10, 0, LineEnding::AsFile}, std::make_unique<BytesSource>(RandomBytes(100)));
    pacer->start();
    clock->step(25);
    pacer->cancel();
    // The clock has not moved since the cancel, so the end callback must have run before cancel()
    // returned.
    EXPECT_EQ(*result, ERROR_OPERATION_ABORTED);
    const std::uint64_t sent = pacer->sentBytes();
    clock->step(5000);
    EXPECT_EQ(pacer->sentBytes(), sent);
}

TEST_F(SendPacerTest, AFileRemovedWhileSentGoesWholeAndOneThatShrinksEndsWithAnError)
{
    TempTree tree;
    const std::string path = tree.path() + "/file";
    // Three chunks, so that a single chunk cannot hold the whole file.
    const std::string bytes = RandomBytes(3 * FileSource::kChunkBytes);
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before a source opens it.
    std::ofstream(path, std::ios::binary) << bytes;

    auto removed = Pacer({}, std::make_unique<FileSource>(path));
    removed->start();
    clock->step(0);
    // On POSIX this takes away only the name: a descriptor already open still reads all the data,
    // so the send must succeed.
    ASSERT_EQ(unlink(path.c_str()), 0);
    std::string got;
    while (!result) {
        clock->step(SendPacer::kRetryMs);
        got += pty.receive(removed->sentBytes() - got.size());
    }
    EXPECT_EQ(*result, ERROR_SUCCESS);
    EXPECT_EQ(got, bytes);

    std::ofstream(path, std::ios::binary) << bytes;
    // The first send's code would otherwise end the loop below before its first pass.
    result.reset();
    auto shrunk = Pacer({}, std::make_unique<FileSource>(path));
    shrunk->start();
    // Cut before any step of the clock. The 1000 bytes that remain must still go out before the
    // send ends with the error.
    ASSERT_EQ(truncate(path.c_str(), 1000), 0);
    got.clear();
    while (!result) {
        clock->step(SendPacer::kRetryMs);
        got += pty.receive(shrunk->sentBytes() - got.size());
    }
    EXPECT_EQ(*result, ERROR_HANDLE_EOF);
    EXPECT_EQ(got, bytes.substr(0, 1000));
}

TEST(FileSource, AMissingFileIsReportedAtOnce)
{
    FileSource source("/nonexistent/file");
    SendSource::Chunk chunk;
    EXPECT_FALSE(source.next(chunk));
    EXPECT_EQ(source.error(), ERROR_FILE_NOT_FOUND);
}

} // namespace
