#include "posix/TtyLockFile.h"

#include "platform/WinError.h"
#include "posix/UniqueFd.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
enum class Holder { None, Live, Dead };

// The pid at the start of the file, or 0. Qt writes more lines after it.
long PidIn(int fd)
{
    char text[32];
    const ssize_t n = read(fd, text, sizeof text - 1);
    if (n <= 0)
        return 0;
    text[n] = '\0';
    char *end = nullptr;
    const long pid = std::strtol(text, &end, 10);
    return end != text && pid > 0 && pid <= INT_MAX ? pid : 0;
}

Holder HolderOf(const std::string &path)
{
    struct stat st;
    if (lstat(path.c_str(), &st) != 0)
        return Holder::None;
    // Something other than a plain file under a lock's name is no lock we could
    // judge: the port counts as held.
    if (!S_ISREG(st.st_mode))
        return Holder::Live;
    UniqueFd fd(open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0)
        return errno == ENOENT ? Holder::None : Holder::Live;
    // An empty lock is being written this moment.
    const long pid = PidIn(fd.get());
    if (pid == 0)
        return Holder::Live;
    return kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH ? Holder::Live : Holder::Dead;
}

bool WritePid(int fd)
{
    char text[16];
    const int length = std::snprintf(text, sizeof text, "%10d\n", static_cast<int>(getpid()));
    // Readable by every user whatever our umask: that is what the lock is for.
    return write(fd, text, length) == length && fchmod(fd, 0644) == 0;
}
} // namespace

DWORD TtyLockFile::take(const std::string &folder, const std::string &ttyName)
{
    release();
    const std::string path = folder + "/LCK.." + ttyName;
    switch (HolderOf(path)) {
    case Holder::Live:
        return ERROR_ACCESS_DENIED;
    case Holder::Dead:
        // Another user's lock in a sticky folder stays; nobody uses the port.
        if (unlink(path.c_str()) != 0)
            return ERROR_SUCCESS;
        break;
    case Holder::None:
        break;
    }
    UniqueFd fd(open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (fd.get() < 0)
        return errno == EEXIST ? ERROR_ACCESS_DENIED : ERROR_SUCCESS;
    if (!WritePid(fd.get())) {
        unlink(path.c_str());
        return ERROR_SUCCESS;
    }
    path_ = path;
    return ERROR_SUCCESS;
}

void TtyLockFile::release()
{
    if (path_.empty())
        return;
    unlink(path_.c_str());
    path_.clear();
}
