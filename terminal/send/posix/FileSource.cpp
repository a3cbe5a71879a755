/*
 * Reads a file in chunks up to the size it had when opened, keeping the first failure in error_,
 * which ends all further reading.
 */
#include "terminal/send/FileSource.h"

#include "platform/WinError.h"
#include "terminal/log/LogFileError.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

DWORD ReadFileErrorFromErrno(int error)
{
    // Unlike the log, a file to read is not created: its name itself is missing.
    return error == ENOENT ? ERROR_FILE_NOT_FOUND : LogFileErrorFromErrno(error);
}

FileSource::FileSource(const std::string &path)
{
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) {
        error_ = ReadFileErrorFromErrno(errno);
        return;
    }
    // A folder opens for reading without complaint and would fail only at the first read.
    if (S_ISDIR(st.st_mode))
        error_ = ERROR_ACCESS_DENIED;
    size_ = static_cast<std::uint64_t>(st.st_size);
}

FileSource::~FileSource()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool FileSource::next(Chunk &chunk)
{
    if (error_ != 0 || read_ >= size_)
        return false;
    chunk.bytes.resize(kChunkBytes);
    ssize_t n;
    do
        n = ::read(fd_, chunk.bytes.data(), chunk.bytes.size());
    while (n < 0 && errno == EINTR);
    // Zero bytes before size_ is reached means the file has shrunk, which is a failure and not a
    // normal end.
    if (n <= 0) {
        chunk = {};
        error_ = n < 0 ? ReadFileErrorFromErrno(errno) : ERROR_HANDLE_EOF;
        return false;
    }
    // What grew after the start is left for another send.
    const std::uint64_t kept = std::min<std::uint64_t>(std::uint64_t(n), size_ - read_);
    // With size_ 100 and read_ 90, a read of 30 bytes keeps 10.
    chunk.bytes.resize(kept);
    chunk.sourceBytes = kept;
    read_ += kept;
    return true;
}
