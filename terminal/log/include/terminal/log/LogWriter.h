#pragma once
#include "platform/WinTypes.h"
#include "terminal/options/ConsoleOptions.h"
#include "terminal/options/LogOptions.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class LogFile;

// The log file, written on a thread of its own so that a slow or stalled disk
// holds up neither receiving nor the window. What it is given runs in order:
// open, the bytes of each read, close. A log that fails is reported once, is
// closed with what reached it, and takes nothing more until the next open.
class LogWriter {
public:
    // Runs on the writer's thread with the Windows system error code of the failure.
    using FailureReport = std::function<void(DWORD code)>;
    // Bytes given but not yet written, past which the log stops rather than
    // hold more: at 115,200 baud over an hour and a half of a stalled disk.
    static constexpr std::size_t kQueueLimit = std::size_t(64) << 20;

    explicit LogWriter(FailureReport report, std::size_t queueLimit = kQueueLimit);
    // Closes the log and returns once everything given is on the disk.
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

private:
    enum class Step { Open, Write, Close, Stop };
    struct Command {
        Command(Step step, unsigned log) : step(step), log(log) {}
        Step step;
        unsigned log;
        // The path to open, or the bytes of a read.
        std::string bytes;
        std::int64_t tickMs = 0;
        LogFormat format = LogFormat::Raw;
        TextEncoding encoding = TextEncoding::Cp1251;
        // A close that stops the log with this code.
        DWORD failure = 0;
    };

    void push(Command command);
    void run();
    void perform(Command &command);
    void fail(unsigned log, DWORD code);

    FailureReport report_;
    std::size_t queueLimit_;
    // The window's side: the log it opened last, and whether it is open.
    unsigned log_ = 0;
    bool open_ = false;
    // The last log that failed, set by the writer's thread.
    std::atomic<unsigned> failedLog_{0};

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<Command> queue_;
    std::size_t queuedBytes_ = 0;
    std::uint64_t given_ = 0;
    std::uint64_t finished_ = 0;

    // The writer's side.
    std::unique_ptr<LogFile> file_;
    std::thread thread_;
};
