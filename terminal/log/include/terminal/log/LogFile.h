#pragma once
#include "terminal/log/LogTextLines.h"
#include "terminal/options/ConsoleOptions.h"
#include "terminal/options/LogOptions.h"

#include <cstddef>
#include <cstdint>
#include <string>

// One log file while it is open: appends each read's bytes in its format. The
// calls return 0 or the errno of what failed.
class LogFile {
public:
    LogFile(LogFormat format, TextEncoding encoding) : format_(format), text_(encoding) {}
    // Syncs and closes what the file holds without a word: after a failure.
    ~LogFile();
    LogFile(const LogFile &) = delete;
    LogFile &operator=(const LogFile &) = delete;

    // Appends to path, creating it (mode 0644 less the umask) where it is missing.
    int open(const std::string &path);
    int append(const char *bytes, std::size_t count, std::int64_t tickMs);
    // Ends an unfinished text line, then flushes and syncs the file to its disk and closes it.
    int close();

private:
    int fd_ = -1;
    LogFormat format_;
    LogTextLines text_;
};
