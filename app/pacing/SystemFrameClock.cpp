/*
 * Runs the frame clock on the event loop, with a precise single-shot QTimer behind each alarm.
 */
#include "app/pacing/SystemFrameClock.h"

#include <QTimer>

namespace {

class TimerAlarm : public FrameClock::Alarm {
public:
    explicit TimerAlarm(std::function<void()> ring)
    {
        // A single-shot timer is inactive by the time it rings, so the callback may set the alarm
        // anew.
        timer_.setSingleShot(true);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, std::move(ring));
    }

    // A call while the alarm is set starts the wait over.
    void ringIn(std::int64_t delayMs) override { timer_.start(int(delayMs)); }
    void unset() override { timer_.stop(); }
    bool isSet() const override { return timer_.isActive(); }

private:
    QTimer timer_;
};

} // namespace

SystemFrameClock::SystemFrameClock()
{
    started_.start();
}

std::unique_ptr<FrameClock::Alarm> SystemFrameClock::makeAlarm(std::function<void()> ring)
{
    return std::make_unique<TimerAlarm>(std::move(ring));
}
