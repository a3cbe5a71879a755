/*
 * Keeps the state in a manual-reset event, which stays signalled however often ReadinessSignalled
 * waits on it, until set resets it.
 */
#include "testing/ReadinessSignal.h"

#include <stdexcept>

ReadinessSignal::ReadinessSignal() : event_(::CreateEventA(nullptr, TRUE, FALSE, nullptr))
{
    if (!event_)
        throw std::runtime_error("no event for the fake device's readiness");
}

ReadinessSignal::~ReadinessSignal()
{
    ::CloseHandle(event_);
}

void ReadinessSignal::set(bool signalled)
{
    if (signalled == signalled_)
        return;
    // The state follows only a call that succeeded, so after a failure the same set tries again.
    if (signalled ? ::SetEvent(event_) : ::ResetEvent(event_))
        signalled_ = signalled;
}

void ReadinessSignal::describe(CommReadiness &readiness) const
{
    readiness.event = event_;
}

bool ReadinessSignalled(const CommReadiness &readiness)
{
    return ::WaitForSingleObject(readiness.event, 0) == WAIT_OBJECT_0;
}
