#pragma once
#include "platform/WinTypes.h"

// Blocks the calling thread, as kernel32's Sleep does.
void Sleep(DWORD milliseconds);
