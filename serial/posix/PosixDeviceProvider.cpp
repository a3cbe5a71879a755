#include "serial/PosixDeviceProvider.h"

#include "posix/ErrnoToWinError.h"
#include "posix/LineSettings.h"
#include "posix/PosixCommDevice.h"
#include "posix/ProvSubType.h"
#include "posix/SigttouBlocked.h"
#include "posix/TtyLockFile.h"
#include "posix/UniqueFd.h"
#include "serial/discovery/UsbIdentity.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {
// Slaves of the Unix98 pseudo-terminals (majors 136 to 143) and of the old BSD ones (3).
bool IsPseudoTerminal(int fd)
{
    struct stat st;
    if (fstat(fd, &st) != 0)
        return false;
    const unsigned int majorNumber = major(st.st_rdev);
    return majorNumber == 3 || (majorNumber >= 136 && majorNumber <= 143);
}
} // namespace

PosixDeviceProvider::PosixDeviceProvider(std::string sysfsRoot, std::string lockFolder)
    : sysfsRoot_(std::move(sysfsRoot)), lockFolder_(std::move(lockFolder))
{
}

DWORD PosixDeviceProvider::open(const std::string &name, std::unique_ptr<CommDevice> &device)
{
    // A missing device is answered before any lock is taken: a port waited
    // for is tried again and again while it is away.
    struct stat st;
    if (stat(name.c_str(), &st) != 0)
        return LastErrno();
    const std::string ttyName = TtyNameOfPath(name);
    TtyLockFile lock;
    if (const DWORD code = lock.take(lockFolder_, ttyName))
        return code;
    // Never our controlling terminal, never waiting for a carrier.
    UniqueFd fd(::open(name.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0)
        return LastErrno();
    // Programs that lock by flock (picocom among them) are kept out by it, and
    // so is a second copy of ours asking at the same moment. Root passes
    // another holder's TIOCEXCL at the open, so the flag is asked for before
    // anything of the port is changed.
    if (flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
        return errno == EWOULDBLOCK ? ERROR_ACCESS_DENIED : LastErrno();
    int held = 0;
    if (ioctl(fd.get(), TIOCGEXCL, &held) != 0)
        return LastErrno();
    if (held)
        return ERROR_ACCESS_DENIED;
    termios2 t;
    if (ioctl(fd.get(), TCGETS2, &t) != 0)
        return LastErrno();
    MakeRaw(t);
    {
        SigttouBlocked noStop;
        if (ioctl(fd.get(), TCSETS2, &t) != 0)
            return LastErrno();
    }
    // Set last, so that no failed open leaves the flag behind.
    if (ioctl(fd.get(), TIOCEXCL) != 0)
        return LastErrno();
    const bool pseudoTerminal = IsPseudoTerminal(fd.get());
    const DWORD subType = ProvSubTypeOfTty(sysfsRoot_, ttyName);
    device = std::make_unique<PosixCommDevice>(std::move(fd), std::move(lock), pseudoTerminal, subType);
    return ERROR_SUCCESS;
}
