#pragma once
#include "platform/WinTypes.h"

// The Windows system error code a user would see on Windows for the failure
// that Linux reports with this errno. A port held by another user is answered
// at the open itself (ERROR_ACCESS_DENIED), since EWOULDBLOCK is EAGAIN here.
DWORD WinErrorFromErrno(int error);

// The code for the errno that the last failed call left.
DWORD LastErrno();
