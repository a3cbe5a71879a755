#pragma once
#include "platform/WinTypes.h"
#include "terminal/options/ConsoleOptions.h"
#include "terminal/options/LogOptions.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

// The log file, written on a thread of its own so that a slow or stalled disk
// holds up neither receiving nor the window. What it is given runs in order:
// open, the bytes of each read, close. A log that fails is reported once, is
// closed with what reached it, and takes nothing more until the next open.
class LogWriter {
public:
    // The Windows system error code of a failure, reported on the writer's
    // thread; or kFellBehind, reported at once on the thread that gave the bytes.
    using FailureReport = std::function<void(DWORD code)>;
    // The disk has not kept up and the log stopped: an application's own code,
    // with bit 29 set as Windows keeps for them.
    static constexpr DWORD kFellBehind = 0x20000001u;
    // Bytes given but not yet written, past which the log stops rather than
    // hold more: at 115,200 baud over an hour and a half of a stalled disk.
    static constexpr std::size_t kQueueLimit = std::size_t(64) << 20;

    explicit LogWriter(FailureReport report, std::size_t queueLimit = kQueueLimit);
    // Closes the log and returns once everything given is on the disk, unless finish gave up on it.
    ~LogWriter();
    LogWriter(const LogWriter &) = delete;
    LogWriter &operator=(const LogWriter &) = delete;

    // Appends to path from now on, creating it where it is missing; closes a log still open.
    void open(const std::string &path, LogFormat format, TextEncoding encoding);
    // The bytes of one read, taken at tickMs. Nothing while no log is open or it has failed.
    void write(const char *bytes, std::size_t count, std::int64_t tickMs);
    // Everything given reaches the disk, flushed and synced, and the file is closed.
    void close();
    // Returns once everything given so far is done with.
    void wait();
    // Closes the log and waits for the disk at most bound. What it has not
    // taken by then is given up: nothing more is reported, and the writer's
    // thread is left to end with the program. Returns how many of the bytes
    // given were not written out whole; 0 when everything reached the disk.
    std::size_t finish(std::chrono::milliseconds bound);

private:
    struct Shared;

    std::shared_ptr<Shared> shared_;
    // The log opened last, and whether it is open.
    unsigned log_ = 0;
    bool open_ = false;
    std::thread thread_;
};
