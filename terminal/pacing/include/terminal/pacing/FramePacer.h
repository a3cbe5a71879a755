#pragma once
#include "terminal/pacing/FrameClock.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

// Runs a piece of work at most once a frame: now, if a frame has passed since
// it last ran, or else when that frame ends.
class FramePacer {
public:
    FramePacer(std::shared_ptr<FrameClock> clock, std::int64_t frameMs, std::function<void()> work);
    FramePacer(const FramePacer &) = delete;
    FramePacer &operator=(const FramePacer &) = delete;

    // Runs the work now or when the frame ends; a run already waiting stays as it is.
    void request();
    // Runs the work once a whole frame from now, whenever it last ran.
    void requestAfterFrame();
    void cancel();
    bool isWaiting() const;

private:
    void run();

    std::shared_ptr<FrameClock> clock_;
    std::int64_t frameMs_;
    std::function<void()> work_;
    std::unique_ptr<FrameClock::Alarm> alarm_;
    std::optional<std::int64_t> lastRun_;
};
