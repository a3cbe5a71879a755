/*
 * Runs a stored callback once when wake finds the port's write readiness signalled.
 */
#include "testing/PolledWritable.h"

#include "testing/ReadinessSignal.h"

#include <stdexcept>

PolledWritable::PolledWritable(HANDLE port)
{
    if (!GetCommWriteReadiness(port, &readiness_))
        throw std::runtime_error("the port has no write readiness");
}

bool PolledWritable::wake()
{
    if (!woken_ || !ReadinessSignalled(readiness_))
        return false;
    std::function<void()> woken;
    // Emptied before the call, so that a callback storing a new one does not lose it.
    woken.swap(woken_);
    woken();
    return true;
}
