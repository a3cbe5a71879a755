#include "terminal/log/LogFile.h"

#include "platform/WinError.h"
#include "terminal/log/LogFileError.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace {

int WriteAll(int fd, const char *bytes, std::size_t count)
{
    while (count > 0) {
        const ssize_t written = ::write(fd, bytes, count);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        // A regular file that takes nothing has no room left.
        if (written == 0)
            return ENOSPC;
        bytes += written;
        count -= std::size_t(written);
    }
    return 0;
}

// A file that cannot be synced (a pipe, a terminal) has nothing to sync.
int Sync(int fd)
{
    if (fsync(fd) == 0 || errno == EINVAL || errno == EROFS)
        return 0;
    return errno;
}

DWORD Code(int error)
{
    return error == 0 ? ERROR_SUCCESS : LogFileErrorFromErrno(error);
}

} // namespace

LogFile::~LogFile()
{
    if (fd_ < 0)
        return;
    Sync(fd_);
    ::close(fd_);
}

DWORD LogFile::open(const std::string &path)
{
    // A pipe whose reader has gone answers EPIPE then rather than end the program.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    // Not blocking at the open: a pipe that nobody reads fails there rather than wait for ever.
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
    if (fd_ < 0)
        return Code(errno);
    const int flags = fcntl(fd_, F_GETFL);
    if (flags < 0 || fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK) < 0)
        return Code(errno);
    return ERROR_SUCCESS;
}

DWORD LogFile::append(const char *bytes, std::size_t count, std::int64_t tickMs)
{
    if (format_ == LogFormat::Raw)
        return Code(WriteAll(fd_, bytes, count));
    const std::string text = text_.take(bytes, count, tickMs);
    return Code(WriteAll(fd_, text.data(), text.size()));
}

DWORD LogFile::close()
{
    const std::string rest = text_.finish();
    int error = WriteAll(fd_, rest.data(), rest.size());
    if (error == 0)
        error = Sync(fd_);
    if (::close(fd_) != 0 && error == 0 && errno != EINTR)
        error = errno;
    fd_ = -1;
    return Code(error);
}
