#pragma once
#include "platform/WinTypes.h"
#include "terminal/send/WritableWait.h"

#include <QSocketNotifier>

#include <memory>

// The event loop's watch of an open port's write readiness: it listens only
// while a sender waits, and wakes it once.
class PortWritable : public WritableWait {
public:
    // Null for a port that offers nothing to wait on.
    static std::unique_ptr<PortWritable> forPort(HANDLE port);

    void wait(std::function<void()> woken) override;
    void cancel() override;

private:
    PortWritable(int descriptor, bool whenWritable);

    QSocketNotifier notifier_;
    std::function<void()> woken_;
};
