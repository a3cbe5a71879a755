/*
 * Writes received bytes to a log file while the port is connected and logging is enabled, handing
 * them to a writer that works on its own thread. Connection events and option changes all go
 * through open() and close(), which share the open_ flag and do nothing when the log is already in
 * the wanted state. Write failures come back through the writer's callback and are shown later
 * from the event loop.
 */
#include "app/window/ReceiveLog.h"

#include "errors/RusErrorStr.h"
#include "terminal/log/LogFileName.h"

#include "platform/CodePage1251.h"
#include "platform/LocalTime.h"

#include <chrono>
#include <ctime>
#include <string>

namespace {

void ShowLogFailure(DWORD code)
{
    if (code != LogWriter::kFellBehind) {
        ShowErrorWhile("Запись в файл", static_cast<std::int32_t>(code));
        return;
    }
    // The shift divides by 1048576, so a limit of 8388608 bytes would read as 8.
    const std::string megabytes = std::to_string(LogWriter::kQueueLimit >> 20);
    ShowErrorText(Utf8ToCp1251("Запись в файл отстала от приёма более чем на " + megabytes +
                               " МБ и остановлена: диск не успевает принимать данные. В файле всё, что было "
                               "принято до остановки."));
}

} // namespace

ReceiveLog::ReceiveLog(std::function<std::int64_t()> clockMs, QObject *parent)
    : QObject(parent), clockMs_(std::move(clockMs)), writer_([this](DWORD code) {
          // Reported on the writer's thread, or in the middle of a receive
          // tick; the box is shown on the window's thread once that is done.
          QMetaObject::invokeMethod(
              this, [code] { ShowLogFailure(code); }, Qt::QueuedConnection);
      })
{
}

void ReceiveLog::setOptions(const LogOptions &options, TextEncoding encoding)
{
    // Only the text log turns bytes into characters.
    const bool same = options.enabled == options_.enabled && options.file == options_.file &&
                      options.format == options_.format && (encoding == encoding_ || options.format == LogFormat::Raw);
    // Stored before the early return, so an encoding changed under Raw is remembered for a later
    // text log, and before open(), which reads both fields.
    options_ = options;
    encoding_ = encoding;
    if (same)
        return;
    close();
    open();
}

void ReceiveLog::connected()
{
    connected_ = true;
    open();
}

void ReceiveLog::disconnected()
{
    connected_ = false;
    close();
}

void ReceiveLog::received(const char *bytes, std::size_t count, std::int64_t tickMs)
{
    if (open_ && count > 0)
        writer_.write(bytes, count, tickMs);
}

std::size_t ReceiveLog::finish(std::chrono::milliseconds bound)
{
    // Cleared first, so that received() drops later bytes and close() does not close the writer
    // again.
    open_ = false;
    return writer_.finish(bound);
}

void ReceiveLog::open()
{
    if (!connected_ || !options_.enabled || open_)
        return;
    // The clock gives milliseconds, time_t takes seconds: 1700000000123 becomes 1700000000. The
    // name is expanded anew at each opening.
    const std::time_t seconds = static_cast<std::time_t>(now() / 1000);
    writer_.open(ExpandLogFileName(options_.file, LocalTime(seconds)), options_.format, encoding_);
    open_ = true;
}

void ReceiveLog::close()
{
    if (!open_)
        return;
    writer_.close();
    open_ = false;
}

std::int64_t ReceiveLog::now() const
{
    // Calling an empty std::function would throw, so without a clock the system's time is used.
    if (clockMs_)
        return clockMs_();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
