#include "serial/PosixDeviceProvider.h"

#include "posix/ErrnoToWinError.h"
#include "posix/LineSettings.h"
#include "posix/PosixCommDevice.h"
#include "posix/ProvSubType.h"
#include "posix/UniqueFd.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {
DWORD LastErrno()
{
    return WinErrorFromErrno(errno);
}

// Slaves of the Unix98 pseudo-terminals (majors 136 to 143) and of the old BSD ones (3).
bool IsPseudoTerminal(int fd)
{
    struct stat st;
    if (fstat(fd, &st) != 0)
        return false;
    const unsigned int majorNumber = major(st.st_rdev);
    return majorNumber == 3 || (majorNumber >= 136 && majorNumber <= 143);
}

// The kernel's name of the tty: the last component of the path once links are resolved.
std::string TtyName(const std::string &path)
{
    char resolved[PATH_MAX];
    const std::string full = realpath(path.c_str(), resolved) ? resolved : path;
    return full.substr(full.rfind('/') + 1);
}
} // namespace

PosixDeviceProvider::PosixDeviceProvider(std::string sysfsRoot) : sysfsRoot_(std::move(sysfsRoot)) {}

DWORD PosixDeviceProvider::open(const std::string &name, std::unique_ptr<CommDevice> &device)
{
    // Never our controlling terminal, never waiting for a carrier.
    UniqueFd fd(::open(name.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0)
        return LastErrno();
    // Root passes TIOCEXCL, so the lock is what keeps a second opener out.
    if (flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
        return errno == EWOULDBLOCK ? ERROR_ACCESS_DENIED : LastErrno();
    termios2 t;
    if (ioctl(fd.get(), TCGETS2, &t) != 0 || ioctl(fd.get(), TIOCEXCL) != 0)
        return LastErrno();
    MakeRaw(t);
    if (ioctl(fd.get(), TCSETS2, &t) != 0)
        return LastErrno();
    const bool pseudoTerminal = IsPseudoTerminal(fd.get());
    const DWORD subType = ProvSubTypeOfTty(sysfsRoot_, TtyName(name));
    device = std::make_unique<PosixCommDevice>(std::move(fd), pseudoTerminal, subType);
    return ERROR_SUCCESS;
}
