/*
 * Simulates a clock whose time moves only in step, so alarms ring without real waiting. Each alarm
 * registers with the clock on construction and leaves on destruction, so the clock must outlive
 * its alarms.
 */
#include "testing/SteppedFrameClock.h"

#include <algorithm>
#include <optional>
#include <utility>

class SteppedFrameClock::SteppedAlarm : public FrameClock::Alarm {
public:
    SteppedAlarm(SteppedFrameClock &clock, std::function<void()> ring) : clock_(clock), ring_(std::move(ring))
    {
        clock_.alarms_.push_back(this);
    }
    ~SteppedAlarm() override
    {
        auto &alarms = clock_.alarms_;
        alarms.erase(std::remove(alarms.begin(), alarms.end(), this), alarms.end());
    }

    void ringIn(std::int64_t delayMs) override { due = clock_.now_ + delayMs; }
    void unset() override { due.reset(); }
    bool isSet() const override { return due.has_value(); }
    void ring()
    {
        // Cleared first, so that the callback can set the same alarm again.
        due.reset();
        ring_();
    }

    std::optional<std::int64_t> due;

private:
    SteppedFrameClock &clock_;
    std::function<void()> ring_;
};

SteppedFrameClock::SteppedFrameClock() = default;

SteppedFrameClock::~SteppedFrameClock() = default;

std::unique_ptr<FrameClock::Alarm> SteppedFrameClock::makeAlarm(std::function<void()> ring)
{
    return std::make_unique<SteppedAlarm>(*this, std::move(ring));
}

void SteppedFrameClock::step(std::int64_t ms)
{
    const std::int64_t until = now_ + ms;
    for (;;) {
        // Searched afresh after each ring, because a callback may change the alarms. From time 0,
        // step(10) with an alarm at 3 that sets itself 5 later rings at 3 and 8, then ends at 10.
        // On equal times the one registered first rings first.
        SteppedAlarm *next = nullptr;
        for (SteppedAlarm *alarm : alarms_)
            if (alarm->due && *alarm->due <= until && (!next || *alarm->due < *next->due))
                next = alarm;
        if (!next)
            break;
        // An alarm set with a negative delay is already overdue; time stays put for it rather than
        // going back.
        now_ = std::max(now_, *next->due);
        next->ring();
    }
    now_ = until;
}
