#pragma once
#include "platform/WinTypes.h"

// Blocks the calling thread, as kernel32's Sleep does; on Windows it is kernel32's own.
#ifndef _WIN32
void Sleep(DWORD milliseconds);
#endif
