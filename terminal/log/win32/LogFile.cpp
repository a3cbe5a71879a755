/*
 * Appends a log to a file through Win32 calls. After a successful open, append writes raw bytes as
 * they came or passes them through text_, which may hold back a cut-off character until a later
 * append or close. close writes what is left, flushes and resets fd_, so the destructor only acts
 * on a handle still open.
 */
#include "terminal/log/LogFile.h"

#include "platform/WinError.h"

namespace {

// The name is UTF-8, as the settings keep it.
std::wstring Wide(const std::string &text)
{
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

DWORD WriteAll(HANDLE file, const char *bytes, std::size_t count)
{
    while (count > 0) {
        DWORD written = 0;
        // WriteFile counts in a DWORD, so a larger buffer goes out in pieces of at most 1 GiB: 2.5
        // GiB takes three calls when each is written whole.
        const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(count, 1u << 30));
        if (!::WriteFile(file, bytes, piece, &written, nullptr))
            return ::GetLastError();
        if (written == 0)
            return ERROR_DISK_FULL;
        bytes += written;
        count -= written;
    }
    return ERROR_SUCCESS;
}

// A pipe or a console has nothing to flush to a disk.
DWORD Flush(HANDLE file)
{
    if (::FlushFileBuffers(file))
        return ERROR_SUCCESS;
    const DWORD code = ::GetLastError();
    return code == ERROR_INVALID_HANDLE || code == ERROR_INVALID_FUNCTION ? ERROR_SUCCESS : code;
}

} // namespace

LogFile::~LogFile()
{
    if (fd_ == kNoFile)
        return;
    Flush(fd_);
    ::CloseHandle(fd_);
}

// Appending only, and shared, so that a viewer can read the log while it grows.
DWORD LogFile::open(const std::string &path)
{
    fd_ = ::CreateFileW(Wide(path).c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
    // OPEN_ALWAYS sets a last error even on success when the file already existed, so the handle
    // decides, not the code.
    return fd_ == kNoFile ? ::GetLastError() : ERROR_SUCCESS;
}

DWORD LogFile::append(const char *bytes, std::size_t count, std::int64_t tickMs)
{
    if (format_ == LogFormat::Raw)
        return WriteAll(fd_, bytes, count);
    const std::string text = text_.take(bytes, count, tickMs);
    return WriteAll(fd_, text.data(), text.size());
}

DWORD LogFile::close()
{
    const std::string rest = text_.finish();
    DWORD code = WriteAll(fd_, rest.data(), rest.size());
    // A failed write skips the flush and keeps its code, but the handle is closed all the same.
    if (code == ERROR_SUCCESS)
        code = Flush(fd_);
    if (!::CloseHandle(fd_) && code == ERROR_SUCCESS)
        code = ::GetLastError();
    fd_ = kNoFile;
    return code;
}
