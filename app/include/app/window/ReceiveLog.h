#pragma once
#include "terminal/log/LogWriter.h"
#include "terminal/options/ConsoleOptions.h"
#include "terminal/options/LogOptions.h"

#include <QObject>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>

// The log file as the window runs it: it opens at Connect, or at once when
// turned on while connected, and closes at Disconnect, when turned off and at
// exit. A log that fails shows one error box with the Russian text of its
// system error code and stops, as does a log the disk has fallen too far
// behind; the console goes on either way.
class ReceiveLog : public QObject {
public:
    // The time in milliseconds since the epoch, for the fields of the file's
    // name; the system's clock when empty.
    explicit ReceiveLog(std::function<std::int64_t()> clockMs, QObject *parent = nullptr);

    // A change of file or format while the log is open starts it anew.
    void setOptions(const LogOptions &options, TextEncoding encoding);
    void connected();
    void disconnected();
    // What one receive tick read, as read, and the tick's time.
    void received(const char *bytes, std::size_t count, std::int64_t tickMs);
    // Closes the log, returning once everything received is on the disk or
    // bound has passed; how many received bytes did not reach it by then.
    std::size_t finish(std::chrono::milliseconds bound);

private:
    void open();
    void close();
    std::int64_t now() const;

    std::function<std::int64_t()> clockMs_;
    LogOptions options_;
    TextEncoding encoding_ = TextEncoding::Cp1251;
    bool connected_ = false;
    bool open_ = false;
    LogWriter writer_;
};
