#include "terminal/log/LogWriter.h"

#include "platform/WinError.h"
#include "terminal/log/LogFile.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace {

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
    // A close of a log that has stopped already: what reached it is kept without a word.
    bool stopped = false;
};

std::size_t BytesOf(const Command &command)
{
    return command.step == Step::Write ? command.bytes.size() : 0;
}

} // namespace

// What the writer's thread shares with the window's side; the thread keeps it
// alive, so that a writer given up on at exit touches nothing freed.
struct LogWriter::Shared {
    Shared(FailureReport report, std::size_t queueLimit) : report(std::move(report)), queueLimit(queueLimit) {}

    void push(Command command);
    void run();
    void perform(Command &command);
    void fail(unsigned log, DWORD code);

    FailureReport report;
    const std::size_t queueLimit;
    // The last log that failed or stopped.
    std::atomic<unsigned> failedLog{0};

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable done;
    std::deque<Command> queue;
    std::size_t queuedBytes = 0;
    std::uint64_t given = 0;
    std::uint64_t finished = 0;
    // Exit gave up waiting: the thread ends at its next step and says nothing more.
    bool givenUp = false;

    // The writer's thread's own.
    std::unique_ptr<LogFile> file;
};

LogWriter::LogWriter(FailureReport report, std::size_t queueLimit)
    : shared_(std::make_shared<Shared>(std::move(report), queueLimit))
{
}

LogWriter::~LogWriter()
{
    if (!thread_.joinable())
        return;
    close();
    shared_->push(Command(Step::Stop, log_));
    thread_.join();
}

void LogWriter::open(const std::string &path, LogFormat format, TextEncoding encoding)
{
    close();
    open_ = true;
    Command command(Step::Open, ++log_);
    command.bytes = path;
    command.format = format;
    command.encoding = encoding;
    if (!thread_.joinable())
        thread_ = std::thread([shared = shared_] { shared->run(); });
    shared_->push(std::move(command));
}

void LogWriter::write(const char *bytes, std::size_t count, std::int64_t tickMs)
{
    if (!open_ || count == 0 || shared_->failedLog == log_)
        return;
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        // The disk has not kept up: the log stops with what it holds, said at
        // once, while the disk may still be stalled; the console goes on.
        if (shared_->queuedBytes + count > shared_->queueLimit) {
            shared_->failedLog = log_;
            if (shared_->report)
                shared_->report(kFellBehind);
        }
    }
    if (shared_->failedLog == log_) {
        Command command(Step::Close, log_);
        command.stopped = true;
        shared_->push(std::move(command));
        return;
    }
    Command command(Step::Write, log_);
    command.bytes.assign(bytes, count);
    command.tickMs = tickMs;
    shared_->push(std::move(command));
}

void LogWriter::close()
{
    if (!open_)
        return;
    open_ = false;
    shared_->push(Command(Step::Close, log_));
}

void LogWriter::wait()
{
    std::unique_lock<std::mutex> lock(shared_->mutex);
    const std::uint64_t given = shared_->given;
    shared_->done.wait(lock, [&] { return shared_->finished >= given; });
}

std::size_t LogWriter::finish(std::chrono::milliseconds bound)
{
    close();
    if (!thread_.joinable())
        return 0;
    std::unique_lock<std::mutex> lock(shared_->mutex);
    const std::uint64_t given = shared_->given;
    if (shared_->done.wait_for(lock, bound, [&] { return shared_->finished >= given; }))
        return 0;
    shared_->givenUp = true;
    shared_->report = nullptr;
    const std::size_t lost = shared_->queuedBytes;
    lock.unlock();
    shared_->wake.notify_one();
    thread_.detach();
    return lost;
}

void LogWriter::Shared::push(Command command)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        queuedBytes += BytesOf(command);
        queue.push_back(std::move(command));
        ++given;
    }
    wake.notify_one();
}

void LogWriter::Shared::run()
{
    std::deque<Command> taken;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex);
            wake.wait(lock, [&] { return !queue.empty() || givenUp; });
            if (givenUp)
                return;
            taken.swap(queue);
        }
        bool stop = false;
        for (Command &command : taken) {
            stop = stop || command.step == Step::Stop;
            perform(command);
            std::lock_guard<std::mutex> lock(mutex);
            if (givenUp)
                return;
            queuedBytes -= BytesOf(command);
            ++finished;
        }
        taken.clear();
        done.notify_all();
        if (stop)
            return;
    }
}

void LogWriter::Shared::perform(Command &command)
{
    switch (command.step) {
    case Step::Open: {
        file = std::make_unique<LogFile>(command.format, command.encoding);
        if (const DWORD error = file->open(command.bytes))
            fail(command.log, error);
        return;
    }
    case Step::Write:
        if (!file)
            return;
        if (const DWORD error = file->append(command.bytes.data(), command.bytes.size(), command.tickMs))
            fail(command.log, error);
        return;
    case Step::Close:
        if (!file)
            return;
        if (command.stopped) {
            file.reset();
            return;
        }
        if (const DWORD error = file->close())
            fail(command.log, error);
        file.reset();
        return;
    case Step::Stop:
        return;
    }
}

void LogWriter::Shared::fail(unsigned log, DWORD code)
{
    file.reset();
    failedLog = log;
    // Under the lock, so that a report never runs once exit has given up on the writer.
    std::lock_guard<std::mutex> lock(mutex);
    if (report)
        report(code);
}
