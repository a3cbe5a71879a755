#pragma once
#include "serial/Comm.h"

// Takes what the driver has queued, up to size bytes, with as many reads as
// that takes, none of them waiting. One read hands over at most what one
// driver buffer holds (4 KB on a Linux tty), so a single read per poll would
// cap the rate at that many bytes per tick. Stops at the first read that
// brings nothing or fails; returns the bytes placed from buffer[0] on.
DWORD ReadQueued(HANDLE port, char *buffer, DWORD size);
