/*
 * Checks that ReadQueued gathers the input waiting on a fake port up to the buffer's size, and
 * returns 0 when a read fails.
 */
#include "terminal/port/PortRead.h"
#include "testing/FakeDeviceProvider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// The provider scope precedes the handle because CreateFileA must find the fake. The destructor
// body runs before the members are destroyed, so the handle closes while the fake is still
// installed.
struct OpenFake {
    FakeDeviceProvider fake;
    ScopedDeviceProvider use{fake};
    FakeDevice &device = fake.device("COM1");
    HANDLE handle = CreateFileA("COM1", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ~OpenFake() { CloseHandle(handle); }
};
} // namespace

TEST(PortRead, TakesEveryArrivalUpToTheSize)
{
    struct Case {
        std::vector<std::string> arrivals;
        DWORD size;
        std::string taken;
        // Counts arrivals, not bytes: ten bytes read into eight leave "ij", which is still one
        // arrival.
        std::size_t left;
    } const cases[] = {
        {{}, 8, "", 0},
        {{"ab"}, 8, "ab", 0},
        {{"ab", "cd", "e"}, 8, "abcde", 0},
        {{"abcd", "efgh", "ij"}, 8, "abcdefgh", 1},
        {{"abcdefghij"}, 8, "abcdefgh", 1},
    };
    for (const auto &c : cases) {
        OpenFake port;
        for (const std::string &arrival : c.arrivals)
            port.device.queueInput(arrival);
        std::string buffer(c.size, '\0');
        const DWORD count = ReadQueued(port.handle, buffer.data(), c.size);
        EXPECT_EQ(buffer.substr(0, count), c.taken);
        EXPECT_EQ(port.device.pendingArrivals(), c.left) << c.taken;
    }
}

TEST(PortRead, AFailedReadEndsTheTake)
{
    OpenFake port;
    port.device.queueInput("ab");
    // Input is waiting, so the 0 comes from the failure and not from an empty queue.
    port.device.failAt(CommOp::ReadFile, ERROR_ACCESS_DENIED);
    char buffer[8] = {};
    EXPECT_EQ(ReadQueued(port.handle, buffer, sizeof buffer), DWORD(0));
    EXPECT_EQ(ReadQueued(nullptr, buffer, sizeof buffer), DWORD(0));
}
