#pragma once
#include "terminal/pacing/FrameClock.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// A frame clock that stands still until a test steps it; stepping rings the
// alarms that fall due on the way, in the order of their times.
class SteppedFrameClock : public FrameClock {
public:
    SteppedFrameClock();
    ~SteppedFrameClock() override;

    std::int64_t nowMs() const override { return now_; }
    std::unique_ptr<Alarm> makeAlarm(std::function<void()> ring) override;

    void step(std::int64_t ms);

private:
    class SteppedAlarm;

    std::int64_t now_ = 0;
    std::vector<SteppedAlarm *> alarms_;
};
