#include "posix/PosixCommDevice.h"

#include "posix/ErrnoToWinError.h"
#include "posix/LineSettings.h"
#include "posix/RetryOnEintr.h"
#include "posix/SigttouBlocked.h"
#include "serial/CommChecks.h"

#include <cerrno>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <utility>

namespace {
// A tty without modem lines (a pseudo-terminal) answers TIOCMGET with ENOTTY;
// its lines then count as raised, as nothing can drop them.
DWORD OutputLines(int fd, int &lines, bool &hasLines)
{
    hasLines = ioctl(fd, TIOCMGET, &lines) == 0;
    if (hasLines)
        return ERROR_SUCCESS;
    if (errno != ENOTTY)
        return LastErrno();
    lines = TIOCM_DTR | TIOCM_RTS;
    return ERROR_SUCCESS;
}
} // namespace

PosixCommDevice::PosixCommDevice(UniqueFd fd, TtyLockFile lock, bool pseudoTerminal, DWORD provSubType)
    : lock_(std::move(lock)), fd_(std::move(fd)), pseudoTerminal_(pseudoTerminal), provSubType_(provSubType)
{
}

PosixCommDevice::~PosixCommDevice()
{
    close();
}

DWORD PosixCommDevice::getState(DCB &dcb)
{
    termios2 t;
    if (ioctl(fd_.get(), TCGETS2, &t) != 0)
        return LastErrno();
    int lines = 0;
    bool hasLines = false;
    if (const DWORD code = OutputLines(fd_.get(), lines, hasLines))
        return code;
    DCB result{};
    ReadLineSettings(t, result);
    result.fBinary = 1;
    result.fTXContinueOnXoff = 1; // Linux goes on sending after it has sent XOFF
    result.fDtrControl = lines & TIOCM_DTR ? DTR_CONTROL_ENABLE : DTR_CONTROL_DISABLE;
    result.fRtsControl = result.fOutxCtsFlow ? RTS_CONTROL_HANDSHAKE
                         : lines & TIOCM_RTS ? RTS_CONTROL_ENABLE
                                             : RTS_CONTROL_DISABLE;
    dcb = result;
    return ERROR_SUCCESS;
}

DWORD PosixCommDevice::setState(const DCB &dcb)
{
    if (const DWORD code = CheckCommState(dcb))
        return code;
    SigttouBlocked noStop;
    termios2 old;
    if (ioctl(fd_.get(), TCGETS2, &old) != 0)
        return LastErrno();
    termios2 wanted = old;
    WriteLineSettings(dcb, wanted);
    termios2 got;
    if (ioctl(fd_.get(), TCSETS2, &wanted) != 0 || ioctl(fd_.get(), TCGETS2, &got) != 0)
        return LastErrno();
    if (!LineSettingsTaken(wanted, got, pseudoTerminal_)) {
        ioctl(fd_.get(), TCSETS2, &old);
        return ERROR_INVALID_PARAMETER;
    }
    return applyOutputLines(dcb);
}

DWORD PosixCommDevice::applyOutputLines(const DCB &dcb)
{
    int lines = 0;
    bool hasLines = false;
    if (const DWORD code = OutputLines(fd_.get(), lines, hasLines))
        return code;
    if (!hasLines)
        return ERROR_SUCCESS;
    int raise = 0;
    int drop = 0;
    (dcb.fDtrControl == DTR_CONTROL_ENABLE ? raise : drop) |= TIOCM_DTR;
    if (dcb.fRtsControl != RTS_CONTROL_HANDSHAKE)
        (dcb.fRtsControl == RTS_CONTROL_ENABLE ? raise : drop) |= TIOCM_RTS;
    if (raise && ioctl(fd_.get(), TIOCMBIS, &raise) != 0)
        return LastErrno();
    if (drop && ioctl(fd_.get(), TIOCMBIC, &drop) != 0)
        return LastErrno();
    return ERROR_SUCCESS;
}

// The descriptor is non-blocking, so every read already returns at once.
DWORD PosixCommDevice::setTimeouts(const COMMTIMEOUTS &timeouts)
{
    return CheckCommTimeouts(timeouts);
}

DWORD PosixCommDevice::read(void *buffer, DWORD size, DWORD &count)
{
    count = 0;
    if (size == 0)
        return ERROR_SUCCESS;
    const ssize_t n = RetryOnEintr([&] { return ::read(fd_.get(), buffer, size); });
    if (n < 0)
        return errno == EAGAIN ? ERROR_SUCCESS : LastErrno();
    count = static_cast<DWORD>(n);
    return ERROR_SUCCESS;
}

DWORD PosixCommDevice::readiness(CommReadiness &readiness)
{
    readiness.descriptor = fd_.get();
    return ERROR_SUCCESS;
}

// A tty whose far end is gone (a pty's master closed, a line hung up, a USB
// adapter pulled) polls with POLLHUP from then on.
DWORD PosixCommDevice::hangUp(bool &hungUp)
{
    pollfd p{fd_.get(), POLLIN, 0};
    if (RetryOnEintr([&] { return poll(&p, 1, 0); }) < 0)
        return LastErrno();
    hungUp = (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
    return ERROR_SUCCESS;
}

DWORD PosixCommDevice::write(const void *buffer, DWORD size, DWORD &count)
{
    count = 0;
    if (size == 0)
        return ERROR_SUCCESS;
    SigttouBlocked noStop; // a terminal with TOSTOP stops background writers too
    const ssize_t n = RetryOnEintr([&] { return ::write(fd_.get(), buffer, size); });
    if (n < 0)
        return errno == EAGAIN ? ERROR_SUCCESS : LastErrno();
    count = static_cast<DWORD>(n);
    return ERROR_SUCCESS;
}

DWORD PosixCommDevice::writeReadiness(CommReadiness &readiness)
{
    readiness.descriptor = fd_.get();
    readiness.whenWritable = true;
    return ERROR_SUCCESS;
}

DWORD PosixCommDevice::transmit(char ch)
{
    DWORD count = 0;
    if (const DWORD code = write(&ch, 1, count))
        return code;
    return count == 1 ? ERROR_SUCCESS : ERROR_BUSY;
}

DWORD PosixCommDevice::escape(DWORD func)
{
    termios2 t;
    if (ioctl(fd_.get(), TCGETS2, &t) != 0)
        return LastErrno();
    if (const DWORD code = CheckEscapeFunction(func, (t.c_cflag & CRTSCTS) != 0))
        return code;
    int line = func == SETDTR || func == CLRDTR ? TIOCM_DTR : TIOCM_RTS;
    const unsigned long request = func == SETDTR || func == SETRTS ? TIOCMBIS : TIOCMBIC;
    return ioctl(fd_.get(), request, &line) == 0 ? ERROR_SUCCESS : LastErrno();
}

// TIOCSBRK rather than tcsendbreak, whose length the driver chooses.
DWORD PosixCommDevice::setBreak(bool on)
{
    return ioctl(fd_.get(), on ? TIOCSBRK : TIOCCBRK) == 0 ? ERROR_SUCCESS : LastErrno();
}

DWORD PosixCommDevice::modemStatus(DWORD &status)
{
    int lines = 0;
    if (ioctl(fd_.get(), TIOCMGET, &lines) != 0)
        return LastErrno();
    status = (lines & TIOCM_CTS ? MS_CTS_ON : 0) | (lines & TIOCM_DSR ? MS_DSR_ON : 0) |
             (lines & TIOCM_RNG ? MS_RING_ON : 0) | (lines & TIOCM_CAR ? MS_RLSD_ON : 0);
    return ERROR_SUCCESS;
}

DWORD PosixCommDevice::properties(COMMPROP &prop)
{
    prop = COMMPROP();
    prop.wPacketLength = sizeof(COMMPROP);
    prop.dwServiceMask = SP_SERIALCOMM;
    prop.dwProvSubType = provSubType_;
    return ERROR_SUCCESS;
}

// The exclusive flag belongs to the tty, not to our descriptor: left set, it
// would keep every later open out while the far end or another program still
// holds the tty.
DWORD PosixCommDevice::close()
{
    if (fd_.get() >= 0)
        ioctl(fd_.get(), TIOCNXCL);
    const int error = fd_.close();
    lock_.release();
    return error == 0 ? ERROR_SUCCESS : WinErrorFromErrno(error);
}
