/*
 * Maps a checked state to the EscapeCommFunction request that raises or drops DTR or RTS.
 */
#include "terminal/port/LineRequests.h"

#include "serial/Comm.h"

DWORD DtrRequest(bool checked)
{
    return checked ? SETDTR : CLRDTR;
}

DWORD RtsRequest(bool checked)
{
    return checked ? SETRTS : CLRRTS;
}
