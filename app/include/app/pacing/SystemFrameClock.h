#pragma once
#include "terminal/pacing/FrameClock.h"

#include <QElapsedTimer>

// The event loop's clock: alarms are precise single-shot timers, so a frame
// ends when it should rather than up to 5% later.
class SystemFrameClock : public FrameClock {
public:
    SystemFrameClock();

    std::int64_t nowMs() const override { return started_.elapsed(); }
    std::unique_ptr<Alarm> makeAlarm(std::function<void()> ring) override;

private:
    QElapsedTimer started_;
};
