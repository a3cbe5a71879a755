#pragma once
// What the DTR and RTS boxes ask of the port.
#include "platform/WinTypes.h"

// The EscapeCommFunction request that puts DTR, or RTS, where its box says.
DWORD DtrRequest(bool checked);
DWORD RtsRequest(bool checked);
