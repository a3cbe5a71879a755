/*
 * Translates line settings between a DCB and the kernel's termios2, working on the structures
 * alone without any ioctl. Small helpers map data bits and parity to c_cflag bits and back for
 * ReadLineSettings and WriteLineSettings. What the driver holds after a write can then be compared
 * with what was asked in LineSettingsTaken.
 */
#include "posix/LineSettings.h"

#include <cstdint>

namespace {
// Cleared as a group before new parity bits go in: a PARODD left from odd parity would turn a
// later even setting into odd.
const tcflag_t kParityFlags = PARENB | PARODD | CMSPAR;

tcflag_t SizeFlag(BYTE byteSize)
{
    switch (byteSize) {
    case 5:
        return CS5;
    case 6:
        return CS6;
    case 7:
        return CS7;
    default:
        return CS8;
    }
}

BYTE ByteSizeOf(tcflag_t cflag)
{
    switch (cflag & CSIZE) {
    case CS5:
        return 5;
    case CS6:
        return 6;
    case CS7:
        return 7;
    default:
        return 8;
    }
}

tcflag_t ParityFlags(BYTE parity)
{
    switch (parity) {
    case ODDPARITY:
        return PARENB | PARODD;
    case EVENPARITY:
        return PARENB;
    case MARKPARITY:
        return PARENB | CMSPAR | PARODD;
    case SPACEPARITY:
        return PARENB | CMSPAR;
    default:
        return 0;
    }
}

BYTE ParityOf(tcflag_t cflag)
{
    // PARENB decides first: a leftover PARODD or CMSPAR without it still reads as no parity.
    if (!(cflag & PARENB))
        return NOPARITY;
    if (cflag & CMSPAR)
        return cflag & PARODD ? MARKPARITY : SPACEPARITY;
    return cflag & PARODD ? ODDPARITY : EVENPARITY;
}

void SetFlag(tcflag_t &flags, tcflag_t flag, bool on)
{
    flags = on ? flags | flag : flags & ~flag;
}

// The kernel's settings for a new terminal, line editing on and no input flag
// but CR to LF and XON: XON there is a terminal's default that no one chose
// for the port.
bool UntouchedTerminal(const termios2 &t)
{
    return t.c_iflag == (ICRNL | IXON) && (t.c_lflag & ICANON);
}
} // namespace

void MakeRaw(termios2 &t)
{
    // Tested before the masks below, which clear the ICRNL and ICANON it looks for.
    if (UntouchedTerminal(t))
        t.c_iflag &= ~IXON;
    t.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IUCLC | IXANY | IMAXBEL);
    t.c_oflag &= ~OPOST;
    t.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    t.c_cflag |= CREAD | CLOCAL;
    // VMIN 1 makes a non-blocking read of an empty queue fail with EAGAIN rather than return 0.
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
}

void ReadLineSettings(const termios2 &t, DCB &dcb)
{
    dcb.BaudRate = t.c_ospeed;
    dcb.ByteSize = ByteSizeOf(t.c_cflag);
    dcb.Parity = ParityOf(t.c_cflag);
    // Needs ByteSize set above, since CSTOPB means 1.5 stop bits only with 5-bit words.
    dcb.StopBits = !(t.c_cflag & CSTOPB) ? ONESTOPBIT : dcb.ByteSize == 5 ? ONE5STOPBITS : TWOSTOPBITS;
    dcb.fParity = (t.c_iflag & INPCK) != 0;
    dcb.fOutxCtsFlow = (t.c_cflag & CRTSCTS) != 0;
    dcb.fOutX = (t.c_iflag & IXON) != 0;
    dcb.fInX = (t.c_iflag & IXOFF) != 0;
    dcb.XonChar = static_cast<char>(t.c_cc[VSTART]);
    dcb.XoffChar = static_cast<char>(t.c_cc[VSTOP]);
}

void WriteLineSettings(const DCB &dcb, termios2 &t)
{
    // With the input speed bits zero as well, the input rate follows the output rate.
    t.c_cflag &= ~(CBAUD | (CBAUD << IBSHIFT) | CSIZE | kParityFlags | CSTOPB | CRTSCTS);
    t.c_cflag |= BOTHER | SizeFlag(dcb.ByteSize) | ParityFlags(dcb.Parity);
    SetFlag(t.c_cflag, CSTOPB, dcb.StopBits != ONESTOPBIT);
    SetFlag(t.c_cflag, CRTSCTS, dcb.fOutxCtsFlow);
    t.c_ispeed = dcb.BaudRate;
    t.c_ospeed = dcb.BaudRate;
    SetFlag(t.c_iflag, INPCK, dcb.fParity);
    SetFlag(t.c_iflag, IXON, dcb.fOutX);
    SetFlag(t.c_iflag, IXOFF, dcb.fInX);
    t.c_cc[VSTART] = static_cast<cc_t>(dcb.XonChar);
    t.c_cc[VSTOP] = static_cast<cc_t>(dcb.XoffChar);
}

bool LineSettingsTaken(const termios2 &wanted, const termios2 &got, bool pseudoTerminal)
{
    const tcflag_t lineless = pseudoTerminal ? CSIZE | PARENB : 0;
    const tcflag_t cflags = (CSIZE | kParityFlags | CSTOPB | CRTSCTS) & ~lineless;
    const tcflag_t iflags = INPCK | IXON | IXOFF;
    const speed_t speedDiff =
        got.c_ospeed > wanted.c_ospeed ? got.c_ospeed - wanted.c_ospeed : wanted.c_ospeed - got.c_ospeed;
    // Times 50 is the 2 % in integers, widened so that a large difference cannot overflow: with
    // 115200 wanted, up to 2304 off passes, as 2304 * 50 = 115200.
    return (wanted.c_cflag & cflags) == (got.c_cflag & cflags) && (wanted.c_iflag & iflags) == (got.c_iflag & iflags) &&
           std::uint64_t(speedDiff) * 50 <= wanted.c_ospeed;
}
