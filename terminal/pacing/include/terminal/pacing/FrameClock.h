#pragma once
#include <cstdint>
#include <functional>
#include <memory>

// A monotonic clock in milliseconds that can ring later: the event loop's
// own in the program, one that steps only when told to in tests.
class FrameClock {
public:
    // Rings once, delayMs after it was set, unless unset first.
    class Alarm {
    public:
        virtual ~Alarm() = default;
        // Sets it again if it was set.
        virtual void ringIn(std::int64_t delayMs) = 0;
        virtual void unset() = 0;
        virtual bool isSet() const = 0;
    };

    virtual ~FrameClock() = default;
    virtual std::int64_t nowMs() const = 0;
    virtual std::unique_ptr<Alarm> makeAlarm(std::function<void()> ring) = 0;
};
