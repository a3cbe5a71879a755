#pragma once
#include "platform/WinTypes.h"

// Per-thread last-error value, as kernel32 keeps it: every failing call of the
// device layer sets it to a Windows system error code. On Windows it is kernel32's own.
#ifndef _WIN32
DWORD GetLastError();
void SetLastError(DWORD code);
#endif
