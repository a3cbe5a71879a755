// The POSIX backend on real pseudo-terminals, through the kernel32-shaped calls.
#include "serial/Comm.h"
#include "serial/CommReadiness.h"
#include "serial/DeviceProvider.h"
#include "serial/PosixDeviceProvider.h"
#include "testing/PtyPair.h"
#include "testing/TempTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <sys/ioctl.h>
#include <thread>
#include <unistd.h>

namespace {
// Runs a serial port backend on real pseudo-terminals: a test acts through Windows-style calls,
// then checks the outcome as raw termios2 settings or as bytes at the far end. PtyDevice opens the
// slave side before each test body and closes it afterwards, while PtyOpen covers opens that must
// fail and leave the lock folder empty. Both fixtures point a provider at temporary folders and
// install it through a scoped object, which has to be in place before the first open. Reads and
// writes return at once even when they move nothing, so tests that expect data poll the descriptor
// a readiness call hands out.
HANDLE Open(const std::string &name)
{
    return CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
}

// How long a wait for what must come may take before the test gives up:
// only a guard, however loaded or slowed the run.
constexpr int kGuardMs = 30000;

// Whether the descriptor polls readable within the time given.
bool Readable(int descriptor, int milliseconds)
{
    pollfd p{descriptor, POLLIN, 0};
    // poll reports a hang-up or an error without being asked, so this is true for those as well as
    // for data. A timeout gives 0 and a failed poll -1, both false.
    return poll(&p, 1, milliseconds) == 1;
}

// Compares every byte, so the control characters and both speeds count as well as the flags.
bool SameSettings(const termios2 &a, const termios2 &b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

class PtyDevice : public ::testing::Test {
protected:
    void SetUp() override
    {
        handle = Open(pty.slavePath());
        // A fatal failure here skips the test body, so the tests can take the handle as valid.
        ASSERT_NE(handle, INVALID_HANDLE_VALUE) << GetLastError();
    }

    void TearDown() override
    {
        // TearDown runs even when SetUp failed, and then there is no handle to close.
        if (handle != INVALID_HANDLE_VALUE)
            CloseHandle(handle);
    }

    // Tests change a copy of the current state, so that SetCommState alters only the fields they
    // name. A failed query is recorded and yields an all-zero DCB.
    DCB State()
    {
        DCB dcb{};
        EXPECT_TRUE(GetCommState(handle, &dcb)) << GetLastError();
        return dcb;
    }

    // Reads, `chunk` bytes at most per call, until `count` bytes have come,
    // waiting on the port's readiness while none are there.
    std::string ReadAll(std::size_t count, DWORD chunk = 64)
    {
        std::string got;
        CommReadiness readiness;
        EXPECT_TRUE(GetCommReadiness(handle, &readiness)) << GetLastError();
        // The deadline is needed besides the poll below: a descriptor that polls readable but
        // yields no bytes would otherwise keep the loop going for good.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kGuardMs);
        while (got.size() < count && std::chrono::steady_clock::now() < deadline) {
            char buffer[64];
            DWORD n = 0;
            EXPECT_TRUE(ReadFile(handle, buffer, std::min<DWORD>(chunk, sizeof buffer), &n, nullptr)) << GetLastError();
            EXPECT_LE(n, chunk);
            got.append(buffer, n);
            // Polls only after an empty read, so bytes already queued are taken without waiting.
            // On a timeout the string comes back short and the caller's comparison fails instead
            // of the test hanging.
            if (n == 0 && !Readable(readiness.descriptor, kGuardMs))
                break;
        }
        return got;
    }

    TempTree sysfs; // empty: the test never looks at the machine's own /sys
    TempTree locks;
    // Declaration order matters: the provider takes its paths from the two folders above, and the
    // scoped installer below refers to the provider. Destruction runs the other way round, after
    // TearDown has closed the handle.
    PosixDeviceProvider provider{sysfs.path(), locks.path()};
    ScopedDeviceProvider use{provider};
    PtyPair pty;
    HANDLE handle = INVALID_HANDLE_VALUE;
};

TEST_F(PtyDevice, OpensTheLineRaw)
{
    // No SetCommState has been called yet, so these settings are the work of the open alone.
    const termios2 t = pty.slaveSettings();
    EXPECT_EQ(t.c_lflag & (ECHO | ICANON | ISIG | IEXTEN), 0u);
    EXPECT_EQ(t.c_iflag & (ICRNL | INLCR | IGNCR | ISTRIP | IXON | IXOFF), 0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u);
    EXPECT_EQ(t.c_cflag & (CREAD | CLOCAL), tcflag_t(CREAD | CLOCAL));

    const DCB dcb = State();
    EXPECT_EQ(dcb.fBinary, 1u);
    EXPECT_EQ(dcb.fOutX, 0u);
    EXPECT_EQ(dcb.fInX, 0u);
    EXPECT_EQ(dcb.fOutxCtsFlow, 0u);
    EXPECT_EQ(dcb.fDtrControl, DTR_CONTROL_ENABLE); // a pty has no lines to drop
    EXPECT_EQ(dcb.fRtsControl, RTS_CONTROL_ENABLE);
    EXPECT_EQ(dcb.BaudRate, t.c_ospeed);
}

TEST_F(PtyDevice, AppliesEverySpeedOfTheList)
{
    // Some of these, such as 14400 and 128000, have no B constant in Linux. BOTHER with the plain
    // number in c_ispeed and c_ospeed can express them all, and the test expects that form for the
    // common speeds too.
    const DWORD speeds[] = {110,   300,   600,   1200,  2400,   4800,   9600,  14400,
                            19200, 38400, 56000, 57600, 115200, 128000, 256000};
    for (DWORD speed : speeds) {
        DCB dcb = State();
        dcb.BaudRate = speed;
        ASSERT_TRUE(SetCommState(handle, &dcb)) << speed << ": " << GetLastError();
        const termios2 t = pty.slaveSettings();
        EXPECT_EQ(t.c_cflag & CBAUD, tcflag_t(BOTHER)) << speed;
        EXPECT_EQ(t.c_ospeed, speed);
        EXPECT_EQ(t.c_ispeed, speed);
        EXPECT_EQ(State().BaudRate, speed);
    }
}

TEST_F(PtyDevice, TakesEveryDataBitsValue)
{
    // The pty driver itself holds its words at 8 bits whatever is asked (there is
    // no line to frame); the encoding of the size is checked in LineSettingsTest.
    for (BYTE bits = 5; bits <= 8; ++bits) {
        DCB dcb = State();
        dcb.ByteSize = bits;
        // One stop bit is the choice that goes with every size: 1.5 is refused with 6 to 8 data
        // bits and 2 is refused with 5.
        dcb.StopBits = ONESTOPBIT;
        EXPECT_TRUE(SetCommState(handle, &dcb)) << int(bits) << ": " << GetLastError();
    }
}

TEST_F(PtyDevice, AppliesParity)
{
    // PARENB is cleared by the pty driver; odd/even and mark/space stay readable.
    struct Case {
        BYTE parity;
        // The expected PARODD and CMSPAR bits only. None and even both give 0, as just PARENB
        // would tell them apart; mark is CMSPAR with the odd bit, space is CMSPAR without it.
        tcflag_t flags;
    } const cases[] = {
        {NOPARITY, 0}, {ODDPARITY, PARODD}, {EVENPARITY, 0}, {MARKPARITY, CMSPAR | PARODD}, {SPACEPARITY, CMSPAR}};
    for (const Case &c : cases) {
        DCB dcb = State();
        dcb.Parity = c.parity;
        ASSERT_TRUE(SetCommState(handle, &dcb)) << int(c.parity) << ": " << GetLastError();
        EXPECT_EQ(pty.slaveSettings().c_cflag & (PARODD | CMSPAR), c.flags) << int(c.parity);
    }
}

TEST_F(PtyDevice, AppliesStopBits)
{
    struct Case {
        BYTE byteSize;
        BYTE stopBits;
        // termios has a single bit for more than one stop bit, so 2 with 8 data bits and 1.5 with
        // 5 both set CSTOPB.
        bool cstopb;
    } const cases[] = {{8, ONESTOPBIT, false}, {8, TWOSTOPBITS, true}, {5, ONE5STOPBITS, true}, {5, ONESTOPBIT, false}};
    for (const Case &c : cases) {
        DCB dcb = State();
        // Size and stop bits go in with one call because they are judged as a pair.
        dcb.ByteSize = c.byteSize;
        dcb.StopBits = c.stopBits;
        ASSERT_TRUE(SetCommState(handle, &dcb)) << int(c.stopBits) << ": " << GetLastError();
        EXPECT_EQ((pty.slaveSettings().c_cflag & CSTOPB) != 0, c.cstopb) << int(c.byteSize) << "/" << int(c.stopBits);
    }
}

TEST_F(PtyDevice, RefusedSettingsFailWith87AndChangeNothing)
{
    DCB start = State();
    // A known, accepted state to start from; each case below departs from it in one respect, so a
    // refusal can be put down to that change.
    start.BaudRate = 19200;
    ASSERT_TRUE(SetCommState(handle, &start));
    struct Case {
        const char *what;
        // The lambdas in the table capture nothing, which is what lets them convert to a plain
        // function pointer.
        void (*change)(DCB &);
    } const cases[] = {
        {"1.5 stop bits with 6",
         [](DCB &d) {
             d.ByteSize = 6;
             d.StopBits = ONE5STOPBITS;
         }},
        {"1.5 stop bits with 7",
         [](DCB &d) {
             d.ByteSize = 7;
             d.StopBits = ONE5STOPBITS;
         }},
        {"1.5 stop bits with 8",
         [](DCB &d) {
             d.ByteSize = 8;
             d.StopBits = ONE5STOPBITS;
         }},
        {"2 stop bits with 5",
         [](DCB &d) {
             d.ByteSize = 5;
             d.StopBits = TWOSTOPBITS;
         }},
        {"4 data bits", [](DCB &d) { d.ByteSize = 4; }},
        {"9 data bits", [](DCB &d) { d.ByteSize = 9; }},
        {"unknown parity", [](DCB &d) { d.Parity = 5; }},
        {"unknown stop bits", [](DCB &d) { d.StopBits = 3; }},
        {"speed 0", [](DCB &d) { d.BaudRate = 0; }},
        {"XON and XOFF alike",
         [](DCB &d) {
             // The two characters are made equal with XON/XOFF output control switched on, so the
             // clash concerns a feature in use.
             d.fOutX = 1;
             d.XoffChar = d.XonChar;
         }},
        {"DSR flow", [](DCB &d) { d.fOutxDsrFlow = 1; }},
        {"DTR handshake", [](DCB &d) { d.fDtrControl = DTR_CONTROL_HANDSHAKE; }},
        {"RTS toggle", [](DCB &d) { d.fRtsControl = RTS_CONTROL_TOGGLE; }},
        {"CTS flow without RTS handshake", [](DCB &d) { d.fOutxCtsFlow = 1; }},
        {"null stripping", [](DCB &d) { d.fNull = 1; }},
    };
    const termios2 before = pty.slaveSettings();
    for (const Case &c : cases) {
        // A fresh copy each time, so that one case's bad field cannot cause the next case's
        // refusal.
        DCB dcb = start;
        c.change(dcb);
        // Clears the code left by the previous case, which would otherwise satisfy the check below
        // by itself.
        SetLastError(0);
        EXPECT_FALSE(SetCommState(handle, &dcb)) << c.what;
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER) << c.what;
        EXPECT_TRUE(SameSettings(pty.slaveSettings(), before)) << c.what;
    }
}

TEST_F(PtyDevice, TakesHardwareAndSoftwareFlowControl)
{
    DCB dcb = State();
    // CTS flow and RTS handshake are asked for together: CRTSCTS is one flag for both directions,
    // and CTS flow alone is among the refused settings.
    dcb.fOutxCtsFlow = 1;
    dcb.fRtsControl = RTS_CONTROL_HANDSHAKE;
    dcb.fOutX = 1;
    dcb.fInX = 1;
    ASSERT_TRUE(SetCommState(handle, &dcb)) << GetLastError();
    const termios2 t = pty.slaveSettings();
    EXPECT_NE(t.c_cflag & CRTSCTS, 0u);
    // IXON stands for fOutX, the output side, and IXOFF for fInX, the input side.
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF), tcflag_t(IXON | IXOFF));
    const DCB back = State();
    EXPECT_EQ(back.fOutxCtsFlow, 1u);
    EXPECT_EQ(back.fRtsControl, RTS_CONTROL_HANDSHAKE);
    EXPECT_EQ(back.fOutX, 1u);
    EXPECT_EQ(back.fInX, 1u);
}

// Flow control is the port's until a DCB asks for another, as on Windows; the
// XON of a tty no program has set up is only a terminal's default.
TEST_F(PtyDevice, KeepsTheFlowControlThePortHad)
{
    struct Case {
        const char *what;
        // Whether a program has set the port up before: no line editing, no CR to LF.
        bool setUp;
        tcflag_t iflags;
        tcflag_t cflags;
        // The IXON and IXOFF bits expected after the open; CRTSCTS is expected back exactly as
        // set. The last two rows show the rule: on a port still in terminal mode IXON alone is
        // dropped, but IXON with IXOFF stays.
        tcflag_t kept;
    } const cases[] = {
        {"none", true, 0, 0, 0},
        {"XON", true, IXON, 0, IXON},
        {"XOFF", true, IXOFF, 0, IXOFF},
        {"both ways with RTS/CTS", true, IXON | IXOFF, CRTSCTS, IXON | IXOFF},
        {"both ways on a terminal", false, IXON | IXOFF, 0, IXON | IXOFF},
        {"the kernel's own XON", false, IXON, 0, 0},
    };
    for (const Case &c : cases) {
        // A new pair for each case, so no settings carry over from the one before.
        PtyPair port;
        {
            // Opened directly, past the backend, to play the earlier program. O_NOCTTY keeps the
            // port from becoming the test's controlling terminal.
            const int fd = ::open(port.slavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
            ASSERT_GE(fd, 0);
            termios2 t{};
            ASSERT_EQ(ioctl(fd, TCGETS2, &t), 0);
            t.c_iflag = (t.c_iflag & ~(IXON | IXOFF)) | c.iflags;
            t.c_cflag = (t.c_cflag & ~CRTSCTS) | c.cflags;
            if (c.setUp) {
                // With these two flags left on, the port still looks like a terminal nobody has
                // set up.
                t.c_iflag &= ~ICRNL;
                t.c_lflag &= ~ICANON;
            }
            ASSERT_EQ(ioctl(fd, TCSETS2, &t), 0);
            ::close(fd);
        }
        const HANDLE opened = Open(port.slavePath());
        ASSERT_NE(opened, INVALID_HANDLE_VALUE) << c.what;
        const termios2 t = port.slaveSettings();
        EXPECT_EQ(t.c_iflag & (IXON | IXOFF), c.kept) << c.what;
        EXPECT_EQ(t.c_cflag & CRTSCTS, c.cflags) << c.what;
        DCB dcb{};
        EXPECT_TRUE(GetCommState(opened, &dcb)) << c.what;
        EXPECT_EQ(bool(dcb.fOutX), bool(c.kept & IXON)) << c.what;
        EXPECT_EQ(bool(dcb.fInX), bool(c.kept & IXOFF)) << c.what;
        EXPECT_EQ(bool(dcb.fOutxCtsFlow), bool(c.cflags & CRTSCTS)) << c.what;
        CloseHandle(opened);
    }
}

// The length is given because a NUL sits inside: built from the bare literal, the string would end
// after its first 6 bytes.
const std::string kAwkwardBytes("A\r\nB\r\n\0\xFF\x11\x13\x03\x04\x1A\x7F\x80z", 16);

TEST_F(PtyDevice, ReceivesBytesUntranslated)
{
    pty.send(kAwkwardBytes);
    EXPECT_EQ(ReadAll(kAwkwardBytes.size()), kAwkwardBytes);
    EXPECT_EQ(pty.slaveSettings().c_lflag & ECHO, 0u) << "what arrives is echoed back";
}

TEST_F(PtyDevice, TransmitsBytesUntranslated)
{
    for (char ch : kAwkwardBytes)
        ASSERT_TRUE(TransmitCommChar(handle, ch)) << GetLastError();
    EXPECT_EQ(pty.receive(kAwkwardBytes.size()), kAwkwardBytes);
}

TEST_F(PtyDevice, ReadWithNothingPendingReturnsNothing)
{
    COMMTIMEOUTS timeouts{};
    // MAXDWORD here with both read totals at 0 is the Win32 way to ask for whatever is there,
    // without waiting.
    timeouts.ReadIntervalTimeout = MAXDWORD;
    ASSERT_TRUE(SetCommTimeouts(handle, &timeouts));
    char buffer[16];
    // Starts at a value no read into this buffer could give, so the 0 below must have been written
    // by the call.
    DWORD count = 99;
    EXPECT_TRUE(ReadFile(handle, buffer, sizeof buffer, &count, nullptr));
    EXPECT_EQ(count, 0u);
}

TEST_F(PtyDevice, ReadinessSignalsWhileBytesWaitAndForEverOnceHungUp)
{
    CommReadiness readiness;
    ASSERT_TRUE(GetCommReadiness(handle, &readiness)) << GetLastError();
    EXPECT_FALSE(Readable(readiness.descriptor, 0));
    pty.send("ab");
    EXPECT_TRUE(Readable(readiness.descriptor, kGuardMs));
    // Preset to the opposite of the expected answer, so a call that leaves it alone is noticed.
    BOOL hungUp = TRUE;
    EXPECT_TRUE(GetCommHangUp(handle, &hungUp));
    EXPECT_FALSE(hungUp);
    EXPECT_EQ(ReadAll(2), "ab");
    // Once drained, the descriptor is quiet again; readiness follows the bytes waiting, not their
    // arrival.
    EXPECT_FALSE(Readable(readiness.descriptor, 0));

    pty.closeFarEnd();
    // No bytes are left, so it is the hang-up that polls as readable, and GetCommHangUp is what
    // tells it from data.
    EXPECT_TRUE(Readable(readiness.descriptor, kGuardMs));
    EXPECT_TRUE(GetCommHangUp(handle, &hungUp));
    EXPECT_TRUE(hungUp);
}

TEST_F(PtyDevice, ReadTakesNoMoreThanAsked)
{
    pty.send("abcdef");
    // Six bytes at 4 per call need at least two reads; ReadAll checks each count against the
    // limit.
    EXPECT_EQ(ReadAll(6, 4), "abcdef");
}

TEST_F(PtyDevice, TimeoutsThatWouldWaitAreRefused)
{
    COMMTIMEOUTS blocking{}; // all 0: Windows would wait for the whole buffer
    EXPECT_FALSE(SetCommTimeouts(handle, &blocking));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    COMMTIMEOUTS total{};
    total.ReadIntervalTimeout = MAXDWORD;
    // The interval alone would be accepted, but a total of 100 ms would let a read wait.
    total.ReadTotalTimeoutConstant = 100;
    EXPECT_FALSE(SetCommTimeouts(handle, &total));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(PtyDevice, TransmitIntoAFullQueueFailsBusy)
{
    BOOL sent = TRUE;
    // Nobody reads the far end, so the queue has to fill. The limit of 1,048,576 bytes only stops
    // the loop if it never does.
    for (int i = 0; i < (1 << 20) && sent; ++i)
        sent = TransmitCommChar(handle, 'x');
    EXPECT_FALSE(sent);
    EXPECT_EQ(GetLastError(), ERROR_BUSY);
}

// What the pacer counts on: a write into a full queue takes nothing and is no
// failure, the port becomes writable once the far end has read, and every
// byte arrives once and in order.
TEST_F(PtyDevice, WritesFillTheQueueAndGoOnOnceItIsWritable)
{
    CommReadiness readiness;
    ASSERT_TRUE(GetCommWriteReadiness(handle, &readiness)) << GetLastError();
    EXPECT_TRUE(readiness.whenWritable);
    std::string bytes(1 << 20, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7 + i / 251);
    std::size_t sent = 0;
    bool wasFull = false;
    std::string got;
    while (got.size() < bytes.size()) {
        DWORD count = 99;
        ASSERT_TRUE(WriteFile(handle, bytes.data() + sent, DWORD(bytes.size() - sent), &count, nullptr))
            << GetLastError();
        // A write may take only part of what is offered, so the next one starts where this one
        // stopped.
        sent += count;
        if (count == 0 && sent < bytes.size()) {
            wasFull = true;
            pollfd p{readiness.descriptor, POLLOUT, 0};
            // A pty wakes its writer once its far end has read nearly all there is.
            while (got.size() < sent && poll(&p, 1, 0) == 0)
                got += pty.receive(std::min<std::size_t>(sent - got.size(), 1000));
            // By now either the port is writable or everything sent has been read, so the wait
            // should be short.
            ASSERT_EQ(poll(&p, 1, kGuardMs), 1) << "never writable again";
        } else if (sent == bytes.size()) {
            got += pty.receive(sent - got.size());
        }
    }
    // Without a full queue along the way the test would have shown nothing about waiting.
    EXPECT_TRUE(wasFull);
    // Compared inside EXPECT_TRUE so that a failure does not print two strings of a megabyte.
    EXPECT_TRUE(got == bytes);
}

TEST_F(PtyDevice, ModemLinesAreNotThere)
{
    // A pty has no modem lines: the kernel answers ENOTTY.
    for (DWORD func : {SETDTR, CLRDTR, SETRTS, CLRRTS}) {
        EXPECT_FALSE(EscapeCommFunction(handle, func)) << func;
        EXPECT_EQ(GetLastError(), ERROR_INVALID_FUNCTION) << func;
    }
    DWORD status = 0x1234;
    EXPECT_FALSE(GetCommModemStatus(handle, &status));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_FUNCTION);
    // A failed query leaves the caller's variable as it was.
    EXPECT_EQ(status, 0x1234u);
}

TEST_F(PtyDevice, UnknownEscapeFunctionFailsWith87)
{
    // The codes on either side of 3 to 6, which are the four line functions in Win32. These are
    // refused as bad parameters, not as something the device lacks.
    for (DWORD func : {0u, 1u, 2u, 7u, 8u, 9u}) {
        EXPECT_FALSE(EscapeCommFunction(handle, func)) << func;
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER) << func;
    }
}

TEST_F(PtyDevice, PropertiesOfAPtyAreUnspecified)
{
    COMMPROP prop{};
    // PST_UNSPECIFIED is 0 in Win32, so a zeroed field would pass even if the call never wrote it.
    prop.dwProvSubType = 77;
    ASSERT_TRUE(GetCommProperties(handle, &prop));
    EXPECT_EQ(prop.dwProvSubType, PST_UNSPECIFIED);
    EXPECT_EQ(prop.dwServiceMask, SP_SERIALCOMM);
}

// Each of these opens fails after the lock file is taken: none may be left.
class PtyOpen : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so the lock folder still exists to be looked at.
    void TearDown() override { EXPECT_TRUE(std::filesystem::is_empty(locks.path())); }

    TempTree sysfs;
    TempTree locks;
    PosixDeviceProvider provider{sysfs.path(), locks.path()};
    ScopedDeviceProvider use{provider};
};

TEST_F(PtyOpen, MissingDeviceFailsWith2)
{
    EXPECT_EQ(Open(sysfs.path() + "/ttyNothing"), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(PtyOpen, FolderFailsWith5)
{
    EXPECT_EQ(Open(sysfs.path()), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

TEST_F(PtyOpen, FileThatIsNoTtyFailsWith1)
{
    // An ordinary file opens without trouble, so the refusal has to come from finding that it is
    // no terminal.
    sysfs.file("plain", "text");
    EXPECT_EQ(Open(sysfs.path() + "/plain"), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_FUNCTION);
}
} // namespace
