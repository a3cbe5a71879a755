#pragma once
#include "platform/WinTypes.h"

// The Windows system error code a user would see on Windows when writing the
// log file fails with this errno. The file is created when missing, so a
// missing name on its path is a missing folder.
DWORD LogFileErrorFromErrno(int error);
