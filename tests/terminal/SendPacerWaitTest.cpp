// The pacer on the fake device, whose driver queue the test fills and empties:
// a full queue waits for the port to become writable, not for the clock.
#include "serial/Comm.h"
#include "terminal/send/SendPacer.h"
#include "testing/FakeDeviceProvider.h"
#include "testing/PolledWritable.h"
#include "testing/SteppedFrameClock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace {

std::string Counted(std::size_t count)
{
    std::string bytes(count, '\0');
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<char>(i % 251);
    return bytes;
}

class SendPacerWait : public ::testing::Test {
protected:
    void SetUp() override
    {
        port = CreateFileA("COM3", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(port, INVALID_HANDLE_VALUE);
    }
    void TearDown() override { CloseHandle(port); }

    std::unique_ptr<SendPacer> Pacer(SendOptions options, const std::string &bytes)
    {
        auto wait = std::make_unique<PolledWritable>(port);
        writable = wait.get();
        return std::make_unique<SendPacer>(
            clock, port, options, std::make_unique<BytesSource>(bytes),
            SendPacer::Events{[this] { ++progressed; }, [this](DWORD code) { result = code; }}, std::move(wait));
    }

    FakeDeviceProvider fake;
    ScopedDeviceProvider use{fake};
    FakeDevice &device = fake.device("COM3");
    HANDLE port = INVALID_HANDLE_VALUE;
    std::shared_ptr<SteppedFrameClock> clock = std::make_shared<SteppedFrameClock>();
    PolledWritable *writable = nullptr;
    int progressed = 0;
    std::optional<DWORD> result;
};

TEST_F(SendPacerWait, AFullQueueGoesOnOnceWritableInWritesAsLargeAsItTakes)
{
    const std::string bytes = Counted(10000);
    device.setOutputRoom(0);
    auto pacer = Pacer({}, bytes);
    pacer->start();
    clock->step(0);
    EXPECT_TRUE(writable->isWaiting());
    EXPECT_FALSE(writable->wake());
    device.setOutputRoom(3000);
    EXPECT_TRUE(writable->wake());
    device.setOutputRoom(SIZE_MAX);
    EXPECT_TRUE(writable->wake());
    EXPECT_EQ(result, ERROR_SUCCESS);
    EXPECT_EQ(clock->nowMs(), 0);
    EXPECT_EQ(device.output(), bytes);
    EXPECT_EQ(device.writes(), (std::vector<std::string>{"", bytes.substr(0, 3000), "", bytes.substr(3000)}));
}

// CTS held down under RTS/CTS: the holding back is told once it has lasted
// kHeldBackMs, with a write tried no more than once in that time meanwhile,
// and nothing is lost or reordered once CTS is up again.
TEST_F(SendPacerWait, WhileCtsHoldsSendingBackItSaysSoAndLosesNothing)
{
    DCB dcb;
    ASSERT_TRUE(GetCommState(port, &dcb));
    dcb.fOutxCtsFlow = 1;
    dcb.fRtsControl = RTS_CONTROL_HANDSHAKE;
    ASSERT_TRUE(SetCommState(port, &dcb));
    device.setModemStatus(MS_CTS_ON);
    device.setOutputRoom(100);
    const std::string bytes = Counted(1000);
    auto pacer = Pacer({}, bytes);
    pacer->start();
    clock->step(0);
    device.setModemStatus(0);
    device.setOutputRoom(SIZE_MAX);
    EXPECT_FALSE(writable->wake());
    clock->step(SendPacer::kHeldBackMs - 1);
    EXPECT_FALSE(pacer->isHeldBack());
    const int before = progressed;
    clock->step(1);
    EXPECT_TRUE(pacer->isHeldBack());
    EXPECT_GT(progressed, before);
    const std::size_t writes = device.writes().size();
    clock->step(60000);
    EXPECT_LE(device.writes().size(), writes + 60000 / SendPacer::kHeldBackMs);
    EXPECT_TRUE(pacer->isHeldBack());

    device.setModemStatus(MS_CTS_ON);
    EXPECT_TRUE(writable->wake());
    EXPECT_EQ(result, ERROR_SUCCESS);
    EXPECT_FALSE(pacer->isHeldBack());
    EXPECT_EQ(device.output(), bytes);
}

// With a delay the pace stays the clock's: a byte a delay, whether or not
// the queue was full on the way.
TEST_F(SendPacerWait, WithACharacterDelayEachByteGoesAloneOnTheClock)
{
    const std::string bytes = "abcdef";
    auto pacer = Pacer({5, 0, LineEnding::AsFile}, bytes);
    pacer->start();
    clock->step(0);
    device.setOutputRoom(0);
    clock->step(5);
    EXPECT_TRUE(writable->isWaiting());
    clock->step(100);
    device.setOutputRoom(SIZE_MAX);
    EXPECT_TRUE(writable->wake());
    clock->step(4);
    EXPECT_EQ(device.output(), "ab");
    clock->step(1);
    EXPECT_EQ(device.output(), "abc");
    clock->step(20);
    EXPECT_EQ(result, ERROR_SUCCESS);
    EXPECT_EQ(device.writes(), (std::vector<std::string>{"a", "", "b", "c", "d", "e", "f"}));
}

} // namespace
