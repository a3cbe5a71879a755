#pragma once
// An open file as the system hands it out: a descriptor on POSIX, a handle on
// Windows, and the value that stands for none.
#ifdef _WIN32
#include "platform/WindowsHeader.h"
using NativeFile = HANDLE;
inline const NativeFile kNoFile = INVALID_HANDLE_VALUE;
#else
using NativeFile = int;
constexpr NativeFile kNoFile = -1;
#endif
