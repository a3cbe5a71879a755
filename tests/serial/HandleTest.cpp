// The handle table and the calls' own checks, the same for every backend.
#include "CommCalls.h"
#include "serial/Comm.h"
#include "serial/CommReadiness.h"
#include "testing/FakeDeviceProvider.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
HANDLE Open(LPCSTR name)
{
    return CreateFileA(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
}

// Registers no device, so each test asks for the ones it opens. The scope is declared after the
// provider and therefore ends before it.
class Handles : public ::testing::Test {
protected:
    FakeDeviceProvider fake;
    ScopedDeviceProvider use{fake};
};

TEST_F(Handles, EveryCallOnANonHandleFailsWith6)
{
    fake.device("COM1");
    // Opened and closed again to get a value that was once valid, which must be refused just like
    // one that never was.
    const HANDLE closed = Open("COM1");
    ASSERT_NE(closed, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(CloseHandle(closed));
    const HANDLE unknown = reinterpret_cast<HANDLE>(0x7777);
    for (const CommCall &call : EveryCommCall()) {
        for (HANDLE h : {HANDLE(nullptr), INVALID_HANDLE_VALUE, closed, unknown}) {
            // Reset each time, so that the code of the previous call cannot pass for this one's.
            SetLastError(0);
            EXPECT_FALSE(call.run(h)) << call.name << " on " << h;
            EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE) << call.name << " on " << h;
        }
    }
}

TEST_F(Handles, EveryCallSucceedsOnAnOpenDevice)
{
    fake.device("COM1");
    for (const CommCall &call : EveryCommCall()) {
        // A new handle for each call, as one of them is CloseHandle itself. After that one the
        // close below fails, and its result is ignored.
        const HANDLE h = Open("COM1");
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        EXPECT_TRUE(call.run(h)) << call.name << ": " << GetLastError();
        CloseHandle(h);
    }
}

TEST_F(Handles, AreNeitherZeroNorInvalidNorReused)
{
    fake.device("COM1");
    fake.device("COM2");
    const HANDLE first = Open("COM1");
    const HANDLE second = Open("COM2");
    ASSERT_TRUE(CloseHandle(first));
    // Opens the same port again after its first handle was closed. The new handle must have
    // another value, or a stale copy of the first would reach the new connection.
    const HANDLE third = Open("COM1");
    for (HANDLE h : {first, second, third}) {
        EXPECT_NE(h, HANDLE(nullptr));
        EXPECT_NE(h, INVALID_HANDLE_VALUE);
    }
    EXPECT_NE(first, second);
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
    CloseHandle(second);
    CloseHandle(third);
}

TEST_F(Handles, SuccessLeavesTheLastErrorAlone)
{
    fake.device("COM1");
    // A marker that must still be there at the end: calls that succeed neither set an error nor
    // reset it to 0.
    SetLastError(1234);
    const HANDLE h = Open("COM1");
    DCB dcb{};
    EXPECT_TRUE(GetCommState(h, &dcb));
    EXPECT_TRUE(CloseHandle(h));
    EXPECT_EQ(GetLastError(), 1234u);
}

TEST_F(Handles, OpenNames)
{
    fake.device("COM1");
    struct Case {
        LPCSTR name;
        DWORD code;
    } const cases[] = {{"", ERROR_PATH_NOT_FOUND}, {nullptr, ERROR_PATH_NOT_FOUND}, {"COM9", ERROR_FILE_NOT_FOUND}};
    // A null and an empty name count as a bad path, while a well-formed name without a device
    // counts as a missing file.
    for (const Case &c : cases) {
        // The null name is replaced for the message, as streaming a null character pointer is
        // undefined.
        EXPECT_EQ(Open(c.name), INVALID_HANDLE_VALUE) << (c.name ? c.name : "null");
        EXPECT_EQ(GetLastError(), c.code) << (c.name ? c.name : "null");
    }
}

TEST_F(Handles, OnlyTheProgramsFormOfOpenIsTaken)
{
    fake.device("COM1");
    // Each row departs from the accepted form in one argument only, so a row that got through
    // would point at the check that let it.
    struct Case {
        DWORD access, share, disposition, flags;
    } const cases[] = {
        {GENERIC_READ, 0, OPEN_EXISTING, 0},
        {GENERIC_READ | GENERIC_WRITE, 1, OPEN_EXISTING, 0},
        {GENERIC_READ | GENERIC_WRITE, 0, 2, 0},
        {GENERIC_READ | GENERIC_WRITE, 0, OPEN_EXISTING, 0x40000000},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(CreateFileA("COM1", c.access, c.share, nullptr, c.disposition, c.flags, nullptr),
                  INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    }
    // The device was there to be opened, so this shows that the refused calls did not leave it
    // open.
    EXPECT_FALSE(fake.device("COM1").isOpen());
}

TEST_F(Handles, MissingRecordsFailWith87)
{
    fake.device("COM1");
    const HANDLE h = Open("COM1");
    char buffer[4];
    DWORD count;
    // Its address serves as an overlapped argument that is not null, which is all the calls need
    // to see to refuse it.
    int overlapped;
    // Each entry leaves out one required pointer or passes an overlapped one, on an open handle,
    // so the handle cannot be the reason for the failure.
    const std::pair<const char *, std::function<BOOL()>> calls[] = {
        {"GetCommState", [&] { return GetCommState(h, nullptr); }},
        {"SetCommState", [&] { return SetCommState(h, nullptr); }},
        {"SetCommTimeouts", [&] { return SetCommTimeouts(h, nullptr); }},
        {"ReadFile count", [&] { return ReadFile(h, buffer, 4, nullptr, nullptr); }},
        {"ReadFile overlapped", [&] { return ReadFile(h, buffer, 4, &count, &overlapped); }},
        {"WriteFile count", [&] { return WriteFile(h, buffer, 4, nullptr, nullptr); }},
        {"WriteFile overlapped", [&] { return WriteFile(h, buffer, 4, &count, &overlapped); }},
        {"WriteFile buffer", [&] { return WriteFile(h, nullptr, 4, &count, nullptr); }},
        {"GetCommWriteReadiness", [&] { return GetCommWriteReadiness(h, nullptr); }},
        {"GetCommModemStatus", [&] { return GetCommModemStatus(h, nullptr); }},
        {"GetCommProperties", [&] { return GetCommProperties(h, nullptr); }},
    };
    for (const auto &call : calls) {
        EXPECT_FALSE(call.second()) << call.first;
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER) << call.first;
    }
    CloseHandle(h);
}

// Each provider is declared before the scope that installs it, so it is still alive when the scope
// puts the previous one back. Addresses are compared, since it has to be the very same object.
TEST(DeviceProviderScope, PutsThePreviousProviderBack)
{
    FakeDeviceProvider outer;
    {
        ScopedDeviceProvider useOuter(outer);
        {
            FakeDeviceProvider inner;
            ScopedDeviceProvider useInner(inner);
            EXPECT_EQ(&CurrentDeviceProvider(), &inner);
        }
        EXPECT_EQ(&CurrentDeviceProvider(), &outer);
    }
    // With both scopes gone, the default provider is the current one again.
    EXPECT_EQ(&CurrentDeviceProvider(), &DefaultDeviceProvider());
}
} // namespace
