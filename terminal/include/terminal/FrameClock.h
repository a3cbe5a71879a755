#pragma once
#include <cstdint>
#include <functional>
#include <memory>

// A monotonic clock in milliseconds that can ring later: the event loop's
// own in the program, one that steps only when told to in tests.
class FrameClock {
public:
    // Rings once, delayMs after it was started, unless stopped first.
    class Alarm {
    public:
        virtual ~Alarm() = default;
        // Starts it again if it was running.
        virtual void start(std::int64_t delayMs) = 0;
        virtual void stop() = 0;
        virtual bool isActive() const = 0;
    };

    virtual ~FrameClock() = default;
    virtual std::int64_t nowMs() const = 0;
    virtual std::unique_ptr<Alarm> makeAlarm(std::function<void()> ring) = 0;
};
