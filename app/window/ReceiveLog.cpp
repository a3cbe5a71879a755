#include "app/window/ReceiveLog.h"

#include "errors/RusErrorStr.h"
#include "terminal/log/LogFileName.h"

#include <chrono>
#include <ctime>

ReceiveLog::ReceiveLog(std::function<std::int64_t()> clockMs, QObject *parent)
    : QObject(parent), clockMs_(std::move(clockMs)), writer_([this](DWORD code) {
          // Reported on the writer's thread; the box is shown on the window's.
          QMetaObject::invokeMethod(
              this, [code] { ShowErrorWhile("Запись в файл", static_cast<std::int32_t>(code)); }, Qt::QueuedConnection);
      })
{
}

void ReceiveLog::setOptions(const LogOptions &options, TextEncoding encoding)
{
    // Only the text log turns bytes into characters.
    const bool same = options.enabled == options_.enabled && options.file == options_.file &&
                      options.format == options_.format && (encoding == encoding_ || options.format == LogFormat::Raw);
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

void ReceiveLog::finish()
{
    close();
    writer_.wait();
}

void ReceiveLog::open()
{
    if (!connected_ || !options_.enabled || open_)
        return;
    const std::time_t seconds = static_cast<std::time_t>(now() / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    writer_.open(ExpandLogFileName(options_.file, local), options_.format, encoding_);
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
    if (clockMs_)
        return clockMs_();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
