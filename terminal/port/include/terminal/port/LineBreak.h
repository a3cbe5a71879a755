#pragma once
#include "platform/WinTypes.h"
#include "terminal/pacing/FrameClock.h"

#include <cstdint>
#include <functional>
#include <memory>

// BREAK on the open port for a set length: the line is held in BREAK at once
// and let go when the clock rings, so nothing waits for the length to pass.
class LineBreak {
public:
    // failed gets the code of an end of BREAK that the port refused.
    LineBreak(std::shared_ptr<FrameClock> clock, std::function<void(DWORD)> failed);
    ~LineBreak();
    LineBreak(const LineBreak &) = delete;
    LineBreak &operator=(const LineBreak &) = delete;

    // ERROR_SUCCESS, or the code of the port's refusal to start BREAK. A BREAK
    // still held is left to run its length.
    DWORD send(HANDLE port, std::int64_t lengthMs);
    // Lets the line go now, before the port is closed; no-op without a BREAK held.
    void end();
    bool isHeld() const;

private:
    std::function<void(DWORD)> failed_;
    std::unique_ptr<FrameClock::Alarm> alarm_;
    HANDLE port_ = nullptr;
};
