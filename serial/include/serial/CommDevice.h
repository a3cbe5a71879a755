#pragma once
#include "platform/WinError.h"
#include "serial/CommReadiness.h"
#include "serial/CommRecords.h"

// One open serial device behind a handle. Each operation returns ERROR_SUCCESS
// or the Windows system error code the caller is to see; the handle table and
// the last-error value are the business of the functions in Comm.h.
class CommDevice {
public:
    virtual ~CommDevice() = default;

    virtual DWORD getState(DCB &dcb) = 0;
    virtual DWORD setState(const DCB &dcb) = 0;
    virtual DWORD setTimeouts(const COMMTIMEOUTS &timeouts) = 0;
    // Never waits: hands over what has arrived, up to size bytes, possibly none.
    virtual DWORD read(void *buffer, DWORD size, DWORD &count) = 0;
    // What to wait on for bytes to read; valid until close().
    virtual DWORD readiness(CommReadiness &readiness) = 0;
    virtual DWORD hangUp(bool &hungUp) = 0;
    // Never waits: takes what the output queue takes now, up to size bytes, possibly none.
    virtual DWORD write(const void *buffer, DWORD size, DWORD &count) = 0;
    // What to wait on for the output queue to take bytes again; valid until close().
    virtual DWORD writeReadiness(CommReadiness &readiness) = 0;
    virtual DWORD transmit(char ch) = 0;
    virtual DWORD escape(DWORD func) = 0;
    // Starts (on) or ends the BREAK condition on the line.
    virtual DWORD setBreak(bool on) = 0;
    virtual DWORD modemStatus(DWORD &status) = 0;
    virtual DWORD properties(COMMPROP &prop) = 0;
    // The device is released whatever the result.
    virtual DWORD close() = 0;
};
