#pragma once
// What each position of the four setting lists means for the device; a position
// the list does not have (-1: nothing chosen) takes the list's default.
#include "platform/WinTypes.h"

DWORD BaudRateForIndex(int index);
BYTE ByteSizeForIndex(int index);
BYTE ParityForIndex(int index);
BYTE StopBitsForIndex(int index);
