#include "terminal/send/SendPacer.h"

#include "serial/Comm.h"

#include <algorithm>
#include <utility>

SendPacer::SendPacer(std::shared_ptr<FrameClock> clock, HANDLE port, SendOptions options,
                     std::unique_ptr<SendSource> source, Events events, std::unique_ptr<WritableWait> writable)
    : clock_(std::move(clock)), port_(port), options_(options), source_(std::move(source)), events_(std::move(events)),
      alarm_(clock_->makeAlarm([this] { turn(); })), writable_(std::move(writable))
{
}

SendPacer::~SendPacer() = default;

void SendPacer::start()
{
    startedMs_ = clock_->nowMs();
    alarm_->ringIn(0);
}

void SendPacer::pause()
{
    if (paused_ || finished_)
        return;
    paused_ = true;
    pausedAtMs_ = clock_->nowMs();
    alarm_->unset();
    if (writable_)
        writable_->cancel();
}

void SendPacer::resume()
{
    if (!paused_ || finished_)
        return;
    paused_ = false;
    pausedMs_ += clock_->nowMs() - pausedAtMs_;
    heldSinceMs_ = -1;
    alarm_->ringIn(0);
}

void SendPacer::cancel()
{
    if (!finished_)
        finish(ERROR_OPERATION_ABORTED);
}

bool SendPacer::isHeldBack() const
{
    return heldSinceMs_ >= 0 && clock_->nowMs() - heldSinceMs_ >= kHeldBackMs;
}

std::uint64_t SendPacer::sourceBytesSent() const
{
    if (chunk_.bytes.empty())
        return sourceBefore_;
    return sourceBefore_ + chunk_.sourceBytes * at_ / chunk_.bytes.size();
}

std::int64_t SendPacer::activeMs() const
{
    const std::int64_t until = paused_ ? pausedAtMs_ : clock_->nowMs();
    return until - startedMs_ - pausedMs_;
}

// The chunk at hand has a byte at at_; false at the source's end.
bool SendPacer::fill()
{
    while (at_ >= chunk_.bytes.size()) {
        if (sourceEnded_)
            return false;
        sourceBefore_ += chunk_.sourceBytes;
        chunk_ = {};
        at_ = 0;
        if (!source_->next(chunk_)) {
            sourceEnded_ = true;
            chunk_ = {};
            return false;
        }
    }
    return true;
}

std::int64_t SendPacer::delayAfter(char byte)
{
    std::int64_t delay = options_.charDelayMs;
    if (options_.lineDelayMs > 0 && (byte == '\n' || byte == '\r')) {
        // A CR is a line's end only with no LF after it.
        const bool lineEnd = byte == '\n' || !fill() || chunk_.bytes[at_] != '\n';
        if (lineEnd)
            delay += options_.lineDelayMs;
    }
    return delay;
}

// How many bytes from at_ go in one write: one with a delay after each
// character, up to a line's end with one after each line, else all there is.
std::size_t SendPacer::spanLength() const
{
    if (options_.charDelayMs > 0)
        return 1;
    if (options_.lineDelayMs > 0) {
        const std::size_t end = chunk_.bytes.find_first_of("\r\n", at_);
        if (end != std::string::npos)
            return end - at_ + 1;
    }
    return chunk_.bytes.size() - at_;
}

// Waits for the port to take bytes again. The alarm still rings once the
// holding back has lasted kHeldBackMs, so that progressed tells of it, and
// every kHeldBackMs after, so that a port that fails (its far end gone) ends
// the send even where its failure wakes no writer.
void SendPacer::holdBack()
{
    const std::int64_t now = clock_->nowMs();
    if (heldSinceMs_ < 0)
        heldSinceMs_ = now;
    if (!writable_) {
        alarm_->ringIn(kRetryMs);
        return;
    }
    writable_->wait([this] { turn(); });
    const std::int64_t untilHeldBack = heldSinceMs_ + kHeldBackMs - now;
    alarm_->ringIn(untilHeldBack > 0 ? untilHeldBack : kHeldBackMs);
}

void SendPacer::turn()
{
    alarm_->unset();
    if (writable_)
        writable_->cancel();
    std::size_t sentNow = 0;
    while (sentNow < kTurnBytes) {
        if (!fill()) {
            tell(sentNow > 0);
            finish(source_->error());
            return;
        }
        const std::size_t span = std::min(spanLength(), kTurnBytes - sentNow);
        DWORD written = 0;
        if (!WriteFile(port_, chunk_.bytes.data() + at_, static_cast<DWORD>(span), &written, nullptr)) {
            finish(GetLastError());
            return;
        }
        if (written == 0) {
            holdBack();
            tell(sentNow > 0);
            return;
        }
        heldSinceMs_ = -1;
        at_ += written;
        sentBytes_ += written;
        sentNow += written;
        // The delay comes after the span's last byte, once it has gone.
        if (written < span)
            continue;
        if (const std::int64_t delay = delayAfter(chunk_.bytes[at_ - 1])) {
            alarm_->ringIn(delay);
            tell(true);
            return;
        }
    }
    alarm_->ringIn(0);
    tell(true);
}

// After bytes went, or when the holding back began or ended since last told.
void SendPacer::tell(bool sent)
{
    const bool held = isHeldBack();
    if (events_.progressed && (sent || held != toldHeld_))
        events_.progressed();
    toldHeld_ = held;
}

void SendPacer::finish(DWORD code)
{
    finished_ = true;
    paused_ = false;
    alarm_->unset();
    if (writable_)
        writable_->cancel();
    if (events_.finished)
        events_.finished(code);
}
