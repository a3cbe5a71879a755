/*
 * Adds readiness and hang-up queries to the serial calls, using the same handles and the same
 * error reporting through OnDevice. A null result pointer fails with ERROR_INVALID_PARAMETER.
 */
#include "serial/CommReadiness.h"

#include "OnDevice.h"

BOOL GetCommReadiness(HANDLE file, CommReadiness *readiness)
{
    return OnDevice(
        file, [&](CommDevice &d) -> DWORD { return readiness ? d.readiness(*readiness) : ERROR_INVALID_PARAMETER; });
}

BOOL GetCommWriteReadiness(HANDLE file, CommReadiness *readiness)
{
    return OnDevice(file, [&](CommDevice &d) -> DWORD {
        return readiness ? d.writeReadiness(*readiness) : ERROR_INVALID_PARAMETER;
    });
}

BOOL GetCommHangUp(HANDLE file, BOOL *hungUp)
{
    return OnDevice(file, [&](CommDevice &d) -> DWORD {
        if (!hungUp)
            return ERROR_INVALID_PARAMETER;
        // The device fills a bool while the caller has a BOOL, so a local stands between; false is
        // stored if the device leaves it unset.
        bool hung = false;
        const DWORD code = d.hangUp(hung);
        *hungUp = hung ? TRUE : FALSE;
        return code;
    });
}
