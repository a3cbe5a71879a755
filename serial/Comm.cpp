/*
 * Offers the Windows serial calls over CommDevice objects. CreateFileA gets a device from the
 * current provider and stores it in the handle table, the calls in between find it there through
 * OnDevice, and CloseHandle takes it out. Devices return Windows error codes, which become TRUE,
 * or FALSE with the last-error value set. Pointer arguments are checked inside the operation, so
 * an unknown handle is reported before a null pointer.
 */
#include "serial/Comm.h"

#include "OnDevice.h"
#include "serial/DeviceProvider.h"

namespace {
// The one combination of arguments accepted: read and write, unshared, an existing device, and no
// overlapped flag or other attributes.
bool IsOpenForm(DWORD desiredAccess, DWORD shareMode, void *securityAttributes, DWORD creationDisposition,
                DWORD flagsAndAttributes, HANDLE templateFile)
{
    return desiredAccess == (GENERIC_READ | GENERIC_WRITE) && shareMode == 0 && !securityAttributes &&
           creationDisposition == OPEN_EXISTING && flagsAndAttributes == 0 && !templateFile;
}
} // namespace

HANDLE CreateFileA(LPCSTR fileName, DWORD desiredAccess, DWORD shareMode, void *securityAttributes,
                   DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE templateFile)
{
    if (!IsOpenForm(desiredAccess, shareMode, securityAttributes, creationDisposition, flagsAndAttributes,
                    templateFile)) {
        // Failure to open is INVALID_HANDLE_VALUE and not null, so Fail is called for the error
        // code alone and its FALSE is dropped.
        Fail(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    if (!fileName || !*fileName) {
        Fail(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    std::unique_ptr<CommDevice> device;
    const DWORD code = CurrentDeviceProvider().open(fileName, device);
    if (code != ERROR_SUCCESS) {
        Fail(code);
        return INVALID_HANDLE_VALUE;
    }
    // The table owns the device from here until CloseHandle; the caller holds only a number.
    return AddDevice(std::move(device));
}

BOOL GetCommState(HANDLE file, DCB *dcb)
{
    return OnDevice(file, [&](CommDevice &d) -> DWORD { return dcb ? d.getState(*dcb) : ERROR_INVALID_PARAMETER; });
}

BOOL SetCommState(HANDLE file, DCB *dcb)
{
    return OnDevice(file, [&](CommDevice &d) -> DWORD { return dcb ? d.setState(*dcb) : ERROR_INVALID_PARAMETER; });
}

BOOL SetCommTimeouts(HANDLE file, COMMTIMEOUTS *timeouts)
{
    return OnDevice(
        file, [&](CommDevice &d) -> DWORD { return timeouts ? d.setTimeouts(*timeouts) : ERROR_INVALID_PARAMETER; });
}

BOOL ReadFile(HANDLE file, void *buffer, DWORD bytesToRead, DWORD *bytesRead, void *overlapped)
{
    // Cleared before the handle is looked up, so a failed call does not leave an old count behind.
    if (bytesRead)
        *bytesRead = 0;
    return OnDevice(file, [&](CommDevice &d) -> DWORD {
        // A null buffer is allowed when no bytes are asked for; overlapped operation is refused.
        if (!bytesRead || overlapped || (!buffer && bytesToRead > 0))
            return ERROR_INVALID_PARAMETER;
        return d.read(buffer, bytesToRead, *bytesRead);
    });
}

BOOL WriteFile(HANDLE file, const void *buffer, DWORD bytesToWrite, DWORD *bytesWritten, void *overlapped)
{
    // As in ReadFile, the count is zero even when the handle turns out to be unknown.
    if (bytesWritten)
        *bytesWritten = 0;
    return OnDevice(file, [&](CommDevice &d) -> DWORD {
        if (!bytesWritten || overlapped || (!buffer && bytesToWrite > 0))
            return ERROR_INVALID_PARAMETER;
        return d.write(buffer, bytesToWrite, *bytesWritten);
    });
}

BOOL TransmitCommChar(HANDLE file, char ch)
{
    return OnDevice(file, [&](CommDevice &d) -> DWORD { return d.transmit(ch); });
}

BOOL EscapeCommFunction(HANDLE file, DWORD func)
{
    return OnDevice(file, [&](CommDevice &d) -> DWORD { return d.escape(func); });
}

BOOL SetCommBreak(HANDLE file)
{
    return OnDevice(file, [&](CommDevice &d) -> DWORD { return d.setBreak(true); });
}

BOOL ClearCommBreak(HANDLE file)
{
    return OnDevice(file, [&](CommDevice &d) -> DWORD { return d.setBreak(false); });
}

BOOL GetCommModemStatus(HANDLE file, DWORD *modemStat)
{
    return OnDevice(
        file, [&](CommDevice &d) -> DWORD { return modemStat ? d.modemStatus(*modemStat) : ERROR_INVALID_PARAMETER; });
}

BOOL GetCommProperties(HANDLE file, COMMPROP *commProp)
{
    return OnDevice(
        file, [&](CommDevice &d) -> DWORD { return commProp ? d.properties(*commProp) : ERROR_INVALID_PARAMETER; });
}

BOOL CloseHandle(HANDLE object)
{
    // The device leaves the table before it is closed, so the handle is unknown afterwards even if
    // close reports an error. The object itself is destroyed on return.
    std::unique_ptr<CommDevice> device = RemoveDevice(object);
    return device ? Result(device->close()) : Fail(ERROR_INVALID_HANDLE);
}
