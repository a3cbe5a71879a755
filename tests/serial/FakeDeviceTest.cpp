// The fake device other tests drive the window and the connection logic with.
#include "CommCalls.h"
#include "serial/Comm.h"
#include "serial/CommReadiness.h"
#include "testing/FakeDeviceProvider.h"
#include "testing/ReadinessSignal.h"

#include <gtest/gtest.h>

namespace {
// Read and write access, no sharing and an existing device: the form of open that the calls
// accept.
HANDLE Open(LPCSTR name)
{
    return CreateFileA(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
}

// Starts each test with COM3 open on a fake provider. The member order matters: the provider is
// built before the scope that installs it and destroyed after it, so the scope never refers to a
// dead provider.
class Fake : public ::testing::Test {
protected:
    void SetUp() override
    {
        handle = Open("COM3");
        ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    }

    // Some tests have closed the handle by now; the second close then just fails, which is why its
    // result is ignored.
    void TearDown() override { CloseHandle(handle); }

    // Cuts the buffer down to the bytes delivered, so an empty string means a read that succeeded
    // with nothing to hand over.
    std::string Read(DWORD size)
    {
        std::string buffer(size, '\0');
        DWORD count = 0;
        EXPECT_TRUE(ReadFile(handle, buffer.data(), size, &count, nullptr));
        return buffer.substr(0, count);
    }

    FakeDeviceProvider fake;
    ScopedDeviceProvider use{fake};
    // Asking for the device here makes it exist before SetUp opens it. COM4 is never asked for, so
    // opening it finds nothing.
    FakeDevice &port = fake.device("COM3");
    HANDLE handle = INVALID_HANDLE_VALUE;
};

TEST_F(Fake, FailsAtTheChosenOperationWithTheChosenCode)
{
    // Counts up from 1001, a new code for each call, so a last error left by the call before
    // cannot pass for this one.
    DWORD code = 1000;
    for (const CommCall &c : EveryCommCall()) {
        if (c.op == CommOp::CloseHandle) // a failed close still ends the handle; tested on its own
            continue;
        ++code;
        port.failAt(c.op, code);
        EXPECT_FALSE(c.run(handle)) << c.name;
        EXPECT_EQ(GetLastError(), code) << c.name;
        // A call that is made to fail is still logged.
        EXPECT_EQ(port.calls().back(), c.op);
        port.clearFailure(c.op);
        EXPECT_TRUE(c.run(handle)) << c.name;
    }
    // Transmitting ran twice, but the failed run must put nothing out, and WriteFile sends zero
    // bytes, so a single character remains.
    EXPECT_EQ(port.output(), "a"); // only the call that was let through
    EXPECT_FALSE(port.rts());
}

TEST_F(Fake, FailsTheOpenAndTheClose)
{
    ASSERT_TRUE(CloseHandle(handle));
    port.failAt(CommOp::CreateFileA, ERROR_ACCESS_DENIED);
    EXPECT_EQ(Open("COM3"), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(port.isOpen());
    port.clearFailure(CommOp::CreateFileA);

    handle = Open("COM3");
    port.failAt(CommOp::CloseHandle, ERROR_GEN_FAILURE);
    EXPECT_FALSE(CloseHandle(handle));
    EXPECT_EQ(GetLastError(), ERROR_GEN_FAILURE);
    EXPECT_FALSE(port.isOpen()); // released all the same, as the handle is gone
    // The failure is still set on the device, yet the code is now a different one: a handle that
    // has ended is refused as such.
    EXPECT_FALSE(CloseHandle(handle));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST_F(Fake, LogsTheCallsInOrder)
{
    DCB dcb{};
    GetCommState(handle, &dcb);
    // The result is not checked, as the call has to be logged whether or not nine data bits are
    // taken.
    dcb.ByteSize = 9;
    SetCommState(handle, &dcb);
    CloseHandle(handle);
    // The first entry comes from the open in SetUp.
    const std::vector<CommOp> expected = {CommOp::CreateFileA, CommOp::GetCommState, CommOp::SetCommState,
                                          CommOp::CloseHandle};
    EXPECT_EQ(port.calls(), expected);
}

TEST_F(Fake, HandsOverInputOneArrivalPerRead)
{
    // The length is given because the string would otherwise end at its zero byte, as "AB".
    port.queueInput(std::string("AB\0C", 4));
    port.queueInput("xyz");
    // Seven bytes are queued, but a read stops at the end of an arrival and returns four. A
    // shorter read leaves the rest of its arrival for the next one, so "xyz" comes out as "xy" and
    // "z".
    EXPECT_EQ(Read(100), std::string("AB\0C", 4));
    EXPECT_EQ(Read(2), "xy");
    EXPECT_EQ(Read(100), "z");
    EXPECT_EQ(port.pendingArrivals(), 0u);
    EXPECT_EQ(Read(100), "");
}

TEST_F(Fake, ReadinessFollowsTheQueuedInputAndAHangUp)
{
    // Fetched once and looked at again and again below, so the same object has to follow each
    // change of the queue.
    CommReadiness readiness;
    ASSERT_TRUE(GetCommReadiness(handle, &readiness));
    const auto readable = [&readiness] { return ReadinessSignalled(readiness); };
    const auto hungUp = [this] {
        BOOL hung = FALSE;
        EXPECT_TRUE(GetCommHangUp(handle, &hung));
        return hung == TRUE;
    };
    EXPECT_FALSE(readable());
    port.queueInput("ab");
    port.queueInput("c");
    EXPECT_TRUE(readable());
    Read(100);
    // The read took only the first arrival, "ab"; "c" is still waiting and keeps the signal up.
    EXPECT_TRUE(readable());
    Read(100);
    EXPECT_FALSE(readable());

    port.queueInput("z");
    port.hangUp();
    EXPECT_FALSE(hungUp()); // not while input is still queued
    EXPECT_EQ(Read(100), "z");
    EXPECT_TRUE(readable());
    EXPECT_TRUE(hungUp());
    EXPECT_EQ(Read(100), "");
    // After a hang-up the signal stays up with nothing to read, so an empty read alone does not
    // tell the two apart and GetCommHangUp has to be asked.
    EXPECT_TRUE(readable());

    EXPECT_FALSE(GetCommHangUp(handle, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_FALSE(GetCommReadiness(nullptr, &readiness));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST_F(Fake, CapturesEveryTransmittedByte)
{
    // The length keeps the leading zero byte, and the split keeps the 5 from being read as part of
    // the hex escape.
    const std::string bytes("\0\r\n\xFF"
                            "5",
                            5);
    for (char ch : bytes)
        EXPECT_TRUE(TransmitCommChar(handle, ch));
    EXPECT_EQ(port.output(), bytes);
}

// The driver's queue as the pacer meets it: a write takes what there is room
// for, CTS held down under RTS/CTS takes nothing, and the write readiness says
// when more would go.
TEST_F(Fake, WritesTakeWhatTheRoomAndCtsAllowAndReadinessFollows)
{
    CommReadiness readiness;
    ASSERT_TRUE(GetCommWriteReadiness(handle, &readiness));
    const auto writable = [&readiness] { return ReadinessSignalled(readiness); };
    const auto write = [this](const std::string &bytes) {
        // Not zero, so a count of 0 shows that the call wrote it.
        DWORD count = 99;
        EXPECT_TRUE(WriteFile(handle, bytes.data(), DWORD(bytes.size()), &count, nullptr));
        return count;
    };
    EXPECT_TRUE(writable());
    port.setOutputRoom(5);
    EXPECT_EQ(write("abc"), 3u);
    // Three of the five places are used, so only "de" fits.
    EXPECT_EQ(write("defg"), 2u);
    EXPECT_FALSE(writable());
    // A full queue is no error for WriteFile, which succeeds with a count of 0, while
    // TransmitCommChar has no count to report and fails with ERROR_BUSY.
    EXPECT_EQ(write("fg"), 0u);
    EXPECT_FALSE(TransmitCommChar(handle, 'f'));
    EXPECT_EQ(GetLastError(), ERROR_BUSY);
    // Lifts the limit, so that from here on only CTS can hold the output back.
    port.setOutputRoom(SIZE_MAX);
    EXPECT_TRUE(writable());

    DCB dcb = port.state();
    dcb.fOutxCtsFlow = 1;
    dcb.fRtsControl = RTS_CONTROL_HANDSHAKE;
    ASSERT_TRUE(SetCommState(handle, &dcb));
    EXPECT_FALSE(writable());
    EXPECT_EQ(write("fg"), 0u);
    port.setModemStatus(MS_CTS_ON);
    EXPECT_TRUE(writable());
    EXPECT_EQ(write("fg"), 2u);

    EXPECT_EQ(port.output(), "abcdefg");
    // The log keeps what each write took, not what it was offered; writes that took nothing appear
    // as empty strings, and the refused single character does not appear.
    EXPECT_EQ(port.writes(), (std::vector<std::string>{"abc", "de", "", "", "fg"}));
}

TEST_F(Fake, ReportsModemLinesAndTakesOutputLines)
{
    port.setModemStatus(MS_CTS_ON | MS_RLSD_ON);
    DWORD status = 0;
    ASSERT_TRUE(GetCommModemStatus(handle, &status));
    EXPECT_EQ(status, MS_CTS_ON | MS_RLSD_ON);

    EXPECT_TRUE(EscapeCommFunction(handle, CLRDTR));
    EXPECT_TRUE(EscapeCommFunction(handle, CLRRTS));
    EXPECT_FALSE(port.dtr());
    EXPECT_FALSE(port.rts());
    EXPECT_TRUE(EscapeCommFunction(handle, SETRTS));
    // A function code the device does not take: it fails and leaves both lines as they were, but
    // is still logged.
    EXPECT_FALSE(EscapeCommFunction(handle, 7));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_FALSE(port.dtr());
    EXPECT_TRUE(port.rts());
    EXPECT_EQ(port.escapes(), (std::vector<DWORD>{CLRDTR, CLRRTS, SETRTS, 7}));

    // The control block follows the escapes, so DTR reads as disabled and RTS as enabled.
    DCB dcb{};
    ASSERT_TRUE(GetCommState(handle, &dcb));
    EXPECT_EQ(dcb.fDtrControl, DTR_CONTROL_DISABLE);
    EXPECT_EQ(dcb.fRtsControl, RTS_CONTROL_ENABLE);
}

TEST_F(Fake, ReportsItsSubtype)
{
    port.setProvSubType(PST_MODEM);
    COMMPROP prop{};
    ASSERT_TRUE(GetCommProperties(handle, &prop));
    EXPECT_EQ(prop.dwProvSubType, PST_MODEM);
}

TEST_F(Fake, KeepsTheControlBlockAndRefusesWhatThePosixDeviceRefuses)
{
    DCB dcb{};
    ASSERT_TRUE(GetCommState(handle, &dcb));
    dcb.BaudRate = 256000;
    dcb.ByteSize = 5;
    dcb.Parity = MARKPARITY;
    dcb.StopBits = ONE5STOPBITS;
    ASSERT_TRUE(SetCommState(handle, &dcb));
    EXPECT_EQ(port.state().BaudRate, 256000u);
    EXPECT_EQ(port.state().StopBits, ONE5STOPBITS);

    // Differs from the accepted block in the stop bits alone: with five data bits, one and a half
    // are taken and two are not.
    DCB refused = dcb;
    refused.StopBits = TWOSTOPBITS;
    EXPECT_FALSE(SetCommState(handle, &refused));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(port.state().StopBits, ONE5STOPBITS);

    // Changes the block on the device itself, not through the handle, so GetCommState has to read
    // it from there and not from what SetCommState last sent.
    DCB changed = port.state();
    changed.fOutX = 1;
    port.setState(changed);
    ASSERT_TRUE(GetCommState(handle, &dcb));
    EXPECT_EQ(dcb.fOutX, 1u);
    EXPECT_EQ(dcb.BaudRate, 256000u);
}

TEST_F(Fake, IsOpenedForExclusiveUse)
{
    EXPECT_TRUE(port.isOpen());
    // A device that is there but already open gives access denied; one that is not there gives
    // file not found.
    EXPECT_EQ(Open("COM3"), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_EQ(Open("COM4"), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}
} // namespace
