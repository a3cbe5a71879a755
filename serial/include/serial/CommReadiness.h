#pragma once
// Waiting for received bytes instead of polling for them: what an event loop
// watches to learn that an open port has bytes to read, and whether a port
// that keeps waking it has hung up.
//
// On POSIX it is the port's own descriptor, readable while the driver's input
// queue holds bytes; the fake device offers a descriptor of its own that is
// readable while it has input queued. On Windows it is the event of an
// overlapped WaitCommEvent on the port's event mask (EV_RXCHAR), signalled
// while characters are queued and waited on again after each read that
// empties the queue; a hang-up is a ClearCommError that fails because the
// device is gone. The fake device offers an event of its own there.
//
// Waiting to write again is the same record: on POSIX the port's descriptor,
// writable while the driver's output queue has room (the fake device's is
// readable instead, as its flag says); on Windows the event of the port's
// pending overlapped write, signalled once no write is pending.
#include "platform/WinTypes.h"

struct CommReadiness {
#ifdef _WIN32
    HANDLE event = nullptr;
#else
    int descriptor = -1;
    // Signalled when the descriptor is writable rather than readable.
    bool whenWritable = false;
#endif
};

// Fails like the operations of Comm.h: ERROR_INVALID_HANDLE for a handle that
// is not open, ERROR_INVALID_PARAMETER for a missing record.
BOOL GetCommReadiness(HANDLE file, CommReadiness *readiness);

// What to wait on, after a WriteFile that wrote less than it was given, for
// the port to take bytes again. Fails as GetCommReadiness does.
BOOL GetCommWriteReadiness(HANDLE file, CommReadiness *readiness);

// Whether the line has hung up: the far end is gone, the readiness stays
// signalled for ever and reads bring nothing. Ask after a read that brought
// nothing; bytes still queued make it FALSE until they are read.
BOOL GetCommHangUp(HANDLE file, BOOL *hungUp);
