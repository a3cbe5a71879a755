/*
 * Result sends each failure through Fail, which alone sets the last-error value.
 */
#include "OnDevice.h"

#include "platform/LastError.h"

BOOL Fail(DWORD code)
{
    SetLastError(code);
    return FALSE;
}

BOOL Result(DWORD code)
{
    return code == ERROR_SUCCESS ? TRUE : Fail(code);
}
