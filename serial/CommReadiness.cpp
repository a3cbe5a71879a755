#include "serial/CommReadiness.h"

#include "HandleTable.h"
#include "platform/LastError.h"
#include "platform/WinError.h"

namespace {
template <class Operation> BOOL OnDevice(HANDLE handle, const void *record, Operation operation)
{
    CommDevice *device = FindDevice(handle);
    DWORD code = ERROR_INVALID_HANDLE;
    if (device)
        code = record ? operation(*device) : ERROR_INVALID_PARAMETER;
    if (code == ERROR_SUCCESS)
        return TRUE;
    SetLastError(code);
    return FALSE;
}
} // namespace

BOOL GetCommReadiness(HANDLE file, CommReadiness *readiness)
{
    return OnDevice(file, readiness, [&](CommDevice &d) { return d.readiness(*readiness); });
}

BOOL GetCommHangUp(HANDLE file, BOOL *hungUp)
{
    return OnDevice(file, hungUp, [&](CommDevice &d) {
        bool hung = false;
        const DWORD code = d.hangUp(hung);
        *hungUp = hung ? TRUE : FALSE;
        return code;
    });
}
