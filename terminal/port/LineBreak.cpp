/*
 * Holds a port's line in BREAK until an alarm or an earlier end releases it; a non-null port_
 * marks it as held.
 */
#include "terminal/port/LineBreak.h"

#include "serial/Comm.h"

LineBreak::LineBreak(std::shared_ptr<FrameClock> clock, std::function<void(DWORD)> failed)
    : failed_(std::move(failed)), alarm_(clock->makeAlarm([this] { end(); }))
{
}

// At the window's end no one is left to tell of a refusal.
LineBreak::~LineBreak()
{
    failed_ = nullptr;
    end();
}

DWORD LineBreak::send(HANDLE port, std::int64_t lengthMs)
{
    // A second send neither restarts nor lengthens the BREAK under way.
    if (isHeld())
        return ERROR_SUCCESS;
    if (!SetCommBreak(port))
        return GetLastError();
    port_ = port;
    alarm_->ringIn(lengthMs);
    return ERROR_SUCCESS;
}

void LineBreak::end()
{
    if (!port_)
        return;
    alarm_->unset();
    // port_ is cleared before failed_ runs, so a callback already finds the line not held.
    const HANDLE port = port_;
    port_ = nullptr;
    if (!ClearCommBreak(port) && failed_)
        failed_(GetLastError());
}

bool LineBreak::isHeld() const
{
    return port_ != nullptr;
}
