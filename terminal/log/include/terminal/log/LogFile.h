#pragma once
#include "platform/NativeFile.h"
#include "platform/WinTypes.h"
#include "terminal/log/LogTextLines.h"
#include "terminal/options/ConsoleOptions.h"
#include "terminal/options/LogOptions.h"

#include <cstddef>
#include <cstdint>
#include <string>

// One log file while it is open: appends each read's bytes in its format. The
// calls return ERROR_SUCCESS or the Windows system error code of what failed.
class LogFile {
public:
    LogFile(LogFormat format, TextEncoding encoding) : format_(format), text_(encoding) {}
    // Syncs and closes what the file holds without a word: after a failure.
    ~LogFile();
    LogFile(const LogFile &) = delete;
    LogFile &operator=(const LogFile &) = delete;

    // Appends to path, creating it (mode 0644 less the umask) where it is
    // missing. Call it on the thread that writes: there a pipe whose reader has
    // gone fails the write rather than end the program.
    DWORD open(const std::string &path);
    DWORD append(const char *bytes, std::size_t count, std::int64_t tickMs);
    // Ends an unfinished text line, then flushes and syncs the file to its disk and closes it.
    DWORD close();

private:
    NativeFile fd_ = kNoFile;
    LogFormat format_;
    LogTextLines text_;
};
