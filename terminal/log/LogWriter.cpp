#include "terminal/log/LogWriter.h"

#include "platform/WinError.h"
#include "terminal/log/LogFile.h"
#include "terminal/log/LogFileError.h"

LogWriter::LogWriter(FailureReport report, std::size_t queueLimit) : report_(std::move(report)), queueLimit_(queueLimit)
{
}

LogWriter::~LogWriter()
{
    if (!thread_.joinable())
        return;
    close();
    push(Command(Step::Stop, log_));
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
    push(std::move(command));
}

void LogWriter::write(const char *bytes, std::size_t count, std::int64_t tickMs)
{
    if (!open_ || count == 0 || failedLog_ == log_)
        return;
    Command command(Step::Write, log_);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The disk has not kept up: the log stops with what it holds, the console goes on.
        if (queuedBytes_ + count > queueLimit_) {
            failedLog_ = log_;
            command = Command(Step::Close, log_);
            command.failure = ERROR_NOT_ENOUGH_MEMORY;
        }
    }
    if (command.step == Step::Write) {
        command.bytes.assign(bytes, count);
        command.tickMs = tickMs;
    }
    push(std::move(command));
}

void LogWriter::close()
{
    if (!open_)
        return;
    open_ = false;
    push(Command(Step::Close, log_));
}

void LogWriter::wait()
{
    std::unique_lock<std::mutex> lock(mutex_);
    const std::uint64_t given = given_;
    done_.wait(lock, [&] { return finished_ >= given; });
}

void LogWriter::push(Command command)
{
    if (!thread_.joinable())
        thread_ = std::thread([this] { run(); });
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queuedBytes_ += command.step == Step::Write ? command.bytes.size() : 0;
        queue_.push_back(std::move(command));
        ++given_;
    }
    wake_.notify_one();
}

void LogWriter::run()
{
    std::deque<Command> taken;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return !queue_.empty(); });
            taken.swap(queue_);
        }
        bool stop = false;
        for (Command &command : taken) {
            stop = stop || command.step == Step::Stop;
            perform(command);
            std::lock_guard<std::mutex> lock(mutex_);
            queuedBytes_ -= command.step == Step::Write ? command.bytes.size() : 0;
            ++finished_;
        }
        taken.clear();
        done_.notify_all();
        if (stop)
            return;
    }
}

void LogWriter::perform(Command &command)
{
    switch (command.step) {
    case Step::Open: {
        file_ = std::make_unique<LogFile>(command.format, command.encoding);
        if (const int error = file_->open(command.bytes))
            fail(command.log, LogFileErrorFromErrno(error));
        return;
    }
    case Step::Write:
        if (!file_)
            return;
        if (const int error = file_->append(command.bytes.data(), command.bytes.size(), command.tickMs))
            fail(command.log, LogFileErrorFromErrno(error));
        return;
    case Step::Close:
        if (!file_)
            return;
        if (command.failure != 0) {
            fail(command.log, command.failure);
            return;
        }
        if (const int error = file_->close())
            fail(command.log, LogFileErrorFromErrno(error));
        file_.reset();
        return;
    case Step::Stop:
        return;
    }
}

void LogWriter::fail(unsigned log, DWORD code)
{
    file_.reset();
    failedLog_ = log;
    if (report_)
        report_(code);
}
