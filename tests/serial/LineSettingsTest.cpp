// How DCB fields become termios2 flags and back. The pty tests cannot show the
// word size and parity enable: the pty driver holds them at CS8 without PARENB.
#include "posix/LineSettings.h"
#include "serial/CommChecks.h"

#include <gtest/gtest.h>

namespace {
// Fields not set here stay zero, so flow control is off unless a test turns it on.
DCB Frame(BYTE byteSize, BYTE parity, BYTE stopBits)
{
    DCB dcb{};
    dcb.BaudRate = 9600;
    dcb.ByteSize = byteSize;
    dcb.Parity = parity;
    dcb.StopBits = stopBits;
    return dcb;
}

TEST(LineSettings, WritesFrameFlags)
{
    struct Case {
        BYTE byteSize, parity, stopBits;
        tcflag_t flags;
    } const cases[] = {
        {5, NOPARITY, ONE5STOPBITS, CS5 | CSTOPB},
        {6, NOPARITY, ONESTOPBIT, CS6},
        {7, EVENPARITY, ONESTOPBIT, CS7 | PARENB},
        {7, ODDPARITY, TWOSTOPBITS, CS7 | PARENB | PARODD | CSTOPB},
        {8, MARKPARITY, ONESTOPBIT, CS8 | PARENB | CMSPAR | PARODD},
        {8, SPACEPARITY, ONESTOPBIT, CS8 | PARENB | CMSPAR},
        {8, NOPARITY, TWOSTOPBITS, CS8 | CSTOPB},
    };
    // Mark and space parity both use CMSPAR and differ only in PARODD. One and a half stop bits
    // share CSTOPB with two.
    for (const Case &c : cases) {
        termios2 t{};
        // Starts with each parity and stop flag set, so a writer that only added flags would fail.
        // CREAD and CLOCAL are no part of the frame and must survive.
        t.c_cflag = CS8 | PARENB | PARODD | CMSPAR | CSTOPB | CREAD | CLOCAL | B38400;
        WriteLineSettings(Frame(c.byteSize, c.parity, c.stopBits), t);
        EXPECT_EQ(t.c_cflag & (CSIZE | PARENB | PARODD | CMSPAR | CSTOPB), c.flags)
            << int(c.byteSize) << "/" << int(c.parity) << "/" << int(c.stopBits);
        EXPECT_EQ(t.c_cflag & (CREAD | CLOCAL), tcflag_t(CREAD | CLOCAL));
        // The old speed code must be gone from both halves: BOTHER means the speed is in c_ospeed,
        // and zero input bits mean input runs at the output speed.
        EXPECT_EQ(t.c_cflag & (CBAUD | (CBAUD << IBSHIFT)), tcflag_t(BOTHER));
    }
}

TEST(LineSettings, ReadsBackEveryFrameWindowsTakes)
{
    for (BYTE bits = 5; bits <= 8; ++bits)
        for (BYTE parity = NOPARITY; parity <= SPACEPARITY; ++parity)
            for (BYTE stop = ONESTOPBIT; stop <= TWOSTOPBITS; ++stop) {
                const DCB wanted = Frame(bits, parity, stop);
                // Frames the check refuses are skipped, as they need not come back. CSTOPB stands
                // for both 1.5 and 2 stop bits, so reading has to tell these apart by the word
                // size.
                if (CheckCommState(wanted) != ERROR_SUCCESS)
                    continue;
                termios2 t{};
                WriteLineSettings(wanted, t);
                DCB got{};
                ReadLineSettings(t, got);
                EXPECT_EQ(got.ByteSize, bits);
                EXPECT_EQ(got.Parity, parity);
                EXPECT_EQ(got.StopBits, stop) << int(bits);
                EXPECT_EQ(got.BaudRate, 9600u);
            }
}

TEST(LineSettings, TakenOnlyWhenTheDriverKeptIt)
{
    termios2 wanted{};
    DCB dcb = Frame(7, EVENPARITY, ONESTOPBIT);
    dcb.fOutxCtsFlow = 1;
    // A round speed makes the limit easy to follow: 102000 is 2 % above and is taken, 97900 is 2.1
    // % below and is not.
    dcb.BaudRate = 100000;
    WriteLineSettings(dcb, wanted);
    struct Case {
        const char *what;
        void (*driver)(termios2 &);
        // A pty is excused for the word size and a missing PARENB, but not for odd parity, stop
        // bits, flow control or speed.
        bool onALine, onAPty;
    } const cases[] = {
        {"kept", [](termios2 &) {}, true, true},
        {"speed 2 % off", [](termios2 &t) { t.c_ospeed = 102000; }, true, true},
        {"speed 2.1 % off", [](termios2 &t) { t.c_ospeed = 97900; }, false, false},
        {"another speed", [](termios2 &t) { t.c_ospeed = 9600; }, false, false},
        {"8 bits instead", [](termios2 &t) { t.c_cflag = (t.c_cflag & ~CSIZE) | CS8; }, false, true},
        {"parity dropped", [](termios2 &t) { t.c_cflag &= ~PARENB; }, false, true},
        {"odd instead", [](termios2 &t) { t.c_cflag |= PARODD; }, false, false},
        {"no CRTSCTS", [](termios2 &t) { t.c_cflag &= ~CRTSCTS; }, false, false},
        {"stop bits", [](termios2 &t) { t.c_cflag |= CSTOPB; }, false, false},
    };
    for (const Case &c : cases) {
        // Each case starts from the settings asked for and changes them as a driver might.
        termios2 got = wanted;
        c.driver(got);
        EXPECT_EQ(LineSettingsTaken(wanted, got, false), c.onALine) << c.what;
        EXPECT_EQ(LineSettingsTaken(wanted, got, true), c.onAPty) << c.what;
    }
}
} // namespace
