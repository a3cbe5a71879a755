#pragma once
#include <functional>

// Wakes the one who sends once the open port takes bytes again, instead of a
// retry on the clock: the event loop's watch of the port's write readiness in
// the program, one a test wakes in its own time.
class WritableWait {
public:
    virtual ~WritableWait() = default;
    // Calls woken once, when the port is writable (soon, if it is now), unless
    // cancelled first; a later wait replaces it.
    virtual void wait(std::function<void()> woken) = 0;
    virtual void cancel() = 0;
};
