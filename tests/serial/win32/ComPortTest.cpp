// A real COM port through the program's own calls: the port named by
// MORVIK_TEST_COM (such as COM5), whose far end sends back every byte.
#include "serial/Comm.h"
#include "serial/CommReadiness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Generous: a missing byte ends the test rather than hang it.
constexpr DWORD kByteWaitMs = 10000;

// Opens the port anew for each test and closes it afterwards; without a named port the tests are
// skipped, not failed.
class ComPort : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char *name = std::getenv("MORVIK_TEST_COM");
        if (!name || !*name)
            GTEST_SKIP() << "no port named in MORVIK_TEST_COM";
        port_ = CreateFileA(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(port_, INVALID_HANDLE_VALUE) << "error " << GetLastError();
        COMMTIMEOUTS atOnce{};
        // With the other timeouts at zero, this makes ReadFile return at once with whatever has
        // arrived, even nothing. The read loops below depend on it: a read of 0 bytes tells them
        // to wait.
        atOnce.ReadIntervalTimeout = MAXDWORD;
        ASSERT_TRUE(SetCommTimeouts(port_, &atOnce));
    }

    void TearDown() override
    {
        // TearDown also runs after a skip or a failed open, when there is no handle to close.
        if (port_ != INVALID_HANDLE_VALUE) {
            EXPECT_TRUE(CloseHandle(port_));
        }
    }

    // Changes start from the port's current state, so fields a test does not set keep their
    // values.
    DCB state()
    {
        DCB dcb{};
        EXPECT_TRUE(GetCommState(port_, &dcb)) << GetLastError();
        return dcb;
    }

    // Reads until count bytes came, waiting on the readiness between reads.
    std::string receive(std::size_t count)
    {
        CommReadiness readiness;
        EXPECT_TRUE(GetCommReadiness(port_, &readiness));
        std::string got;
        while (got.size() < count) {
            char buffer[512];
            DWORD read = 0;
            if (!ReadFile(port_, buffer, sizeof buffer, &read, nullptr)) {
                ADD_FAILURE() << "ReadFile: " << GetLastError();
                break;
            }
            got.append(buffer, read);
            // Waits only after an empty read, and the limit starts afresh each time. At 110 baud
            // 256 bytes of 10 bits take about 23 seconds, longer than kByteWaitMs, yet no single
            // gap comes near it. A timeout returns what came so far, and the caller's comparison
            // then fails.
            if (read == 0 && ::WaitForSingleObject(readiness.event, kByteWaitMs) != WAIT_OBJECT_0)
                break;
        }
        return got;
    }

    HANDLE port_ = INVALID_HANDLE_VALUE;
};

TEST_F(ComPort, EveryByteValueComesBackAtEverySpeed)
{
    std::string all;
    for (int byte = 0; byte < 256; ++byte)
        all += static_cast<char>(byte);
    for (DWORD speed : {110u, 300u, 1200u, 9600u, 19200u, 38400u, 57600u, 115200u}) {
        SCOPED_TRACE(speed);
        DCB dcb = state();
        dcb.BaudRate = speed;
        // All 256 values need 8 data bits to come back unchanged.
        dcb.ByteSize = 8;
        dcb.Parity = NOPARITY;
        dcb.StopBits = ONESTOPBIT;
        ASSERT_TRUE(SetCommState(port_, &dcb)) << GetLastError();
        EXPECT_EQ(state().BaudRate, speed);
        for (char ch : all)
            ASSERT_TRUE(TransmitCommChar(port_, ch)) << GetLastError();
        EXPECT_EQ(receive(all.size()), all);
    }
}

// Bulk writes as the pacer makes them: each takes what the port takes, the
// write readiness wakes the writer, and all comes back once and in order.
TEST_F(ComPort, BulkWritesComeBackWholeAndInOrder)
{
    std::string bytes(200000, '\0');
    // i * 7 alone repeats every 256 bytes; i / 251 shifts each repeat, so byte 0 is 0 and byte 256
    // is 1. A block lost, doubled or swapped therefore shows in the comparison.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7 + i / 251);
    CommReadiness readable;
    CommReadiness writable;
    ASSERT_TRUE(GetCommReadiness(port_, &readable));
    ASSERT_TRUE(GetCommWriteReadiness(port_, &writable));
    std::size_t sent = 0;
    std::string got;
    // Writing and reading take turns on one thread, so the echo is drained while the rest is still
    // going out.
    while (got.size() < bytes.size()) {
        DWORD count = 0;
        if (sent < bytes.size()) {
            ASSERT_TRUE(WriteFile(port_, bytes.data() + sent, DWORD(bytes.size() - sent), &count, nullptr))
                << GetLastError();
            // A write may take only part of the bytes, or none; the next one continues from here.
            sent += count;
        }
        char buffer[4096];
        DWORD read = 0;
        ASSERT_TRUE(ReadFile(port_, buffer, sizeof buffer, &read, nullptr)) << GetLastError();
        got.append(buffer, read);
        // Sleeps only when neither direction moved. Once everything is sent, just the first event
        // is waited on, as room for writing no longer helps; readable must therefore stay first in
        // the array.
        if (read == 0 && count == 0) {
            HANDLE events[] = {readable.event, writable.event};
            ASSERT_NE(::WaitForMultipleObjects(sent < bytes.size() ? 2 : 1, events, FALSE, kByteWaitMs), WAIT_TIMEOUT)
                << got.size() << " of " << sent << " came back";
        }
    }
    // A plain comparison keeps a failure from printing both 200,000-byte strings.
    EXPECT_TRUE(got == bytes);
}

TEST_F(ComPort, RefusedStatesLeaveThePortAsItWas)
{
    const DCB before = state();
    struct Refused {
        const char *name;
        void (*change)(DCB &);
    };
    const Refused cases[] = {
        {"speed 0", [](DCB &d) { d.BaudRate = 0; }},
        {"4 data bits", [](DCB &d) { d.ByteSize = 4; }},
        {"an unknown parity", [](DCB &d) { d.Parity = 5; }},
        {"1.5 stop bits with 8 data bits", [](DCB &d) { d.StopBits = ONE5STOPBITS; }},
        {"DSR flow control", [](DCB &d) { d.fOutxDsrFlow = 1; }},
        {"XON and XOFF alike",
         [](DCB &d) {
             d.fOutX = 1;
             d.XonChar = d.XoffChar = 0x11;
         }},
    };
    for (const Refused &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so that its one change is the only reason for refusal.
        DCB dcb = before;
        c.change(dcb);
        // Clears any older error, so the code checked below comes from this call.
        SetLastError(0);
        EXPECT_FALSE(SetCommState(port_, &dcb));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
        // Asks the port again, since dcb still holds the refused values.
        EXPECT_EQ(state().BaudRate, before.BaudRate);
        EXPECT_EQ(state().ByteSize, before.ByteSize);
    }
}

} // namespace
