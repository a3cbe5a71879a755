#pragma once
#include "platform/WinError.h"
#include "serial/CommRecords.h"

// Checks every backend makes before it touches a device, so that a request
// fails alike everywhere and leaves the device as it was. Each returns
// ERROR_SUCCESS or ERROR_INVALID_PARAMETER.

// What Windows refuses: speed 0, data bits outside 5-8, an unknown parity or
// stop-bit value, 1.5 stop bits with 6-8 data bits, 2 with 5, XON/XOFF with the
// same character for both. And what a Linux line cannot do, refused rather than
// ignored: DSR flow control and sensitivity, DTR handshake, RTS toggle, CTS
// output flow without RTS handshake or the other way round (the kernel ties
// them together), null stripping, error replacement, abort on error.
DWORD CheckCommState(const DCB &dcb);

DWORD CheckCommTimeouts(const COMMTIMEOUTS &timeouts);

// SETDTR, CLRDTR, SETRTS, CLRRTS; RTS only while it is not under handshake,
// as Windows has it.
DWORD CheckEscapeFunction(DWORD func, bool rtsHandshake);
