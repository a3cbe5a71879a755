#pragma once
#include "platform/WinTypes.h"
#include "serial/CommReadiness.h"
#include "terminal/send/WritableWait.h"

#include <functional>

// A writable wait that a test wakes in its own time, as the event loop would:
// wake() calls the one waiting if the port's write readiness is signalled.
class PolledWritable : public WritableWait {
public:
    explicit PolledWritable(HANDLE port);

    void wait(std::function<void()> woken) override { woken_ = std::move(woken); }
    void cancel() override { woken_ = nullptr; }

    bool isWaiting() const { return static_cast<bool>(woken_); }
    // Whether it woke anyone.
    bool wake();

private:
    CommReadiness readiness_;
    std::function<void()> woken_;
};
