/*
 * Spaces out runs of work_ with one alarm: a request either runs it at once or sets the alarm for
 * the rest of the frame.
 */
#include "terminal/pacing/FramePacer.h"

#include <utility>

FramePacer::FramePacer(std::shared_ptr<FrameClock> clock, std::int64_t frameMs, std::function<void()> work)
    : clock_(std::move(clock)), frameMs_(frameMs), work_(std::move(work)), alarm_(clock_->makeAlarm([this] { run(); }))
{
}

void FramePacer::request()
{
    if (alarm_->isSet())
        return;
    // With 16 ms frames, a request 10 ms after a run waits 6; the first ever runs at once.
    const std::int64_t since = lastRun_ ? clock_->nowMs() - *lastRun_ : frameMs_;
    if (since >= frameMs_)
        run();
    else
        alarm_->ringIn(frameMs_ - since);
}

void FramePacer::requestAfterFrame()
{
    alarm_->ringIn(frameMs_);
}

void FramePacer::cancel()
{
    alarm_->unset();
}

bool FramePacer::isWaiting() const
{
    return alarm_->isSet();
}

void FramePacer::run()
{
    // Settled before the work, so that a request made inside it is timed from this run.
    alarm_->unset();
    lastRun_ = clock_->nowMs();
    work_();
}
