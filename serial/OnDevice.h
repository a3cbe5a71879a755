#pragma once
#include "HandleTable.h"
#include "platform/WinError.h"

// How the operations of Comm.h and CommReadiness.h end: a failure puts its code
// in the last-error value and returns FALSE; a success leaves that value alone.
BOOL Fail(DWORD code);
// TRUE for ERROR_SUCCESS, otherwise as Fail.
BOOL Result(DWORD code);

// Runs operation on the device behind handle and ends with the code it returns;
// a handle that is not open fails with ERROR_INVALID_HANDLE.
template <class Operation> BOOL OnDevice(HANDLE handle, Operation operation)
{
    CommDevice *device = FindDevice(handle);
    return device ? Result(operation(*device)) : Fail(ERROR_INVALID_HANDLE);
}
