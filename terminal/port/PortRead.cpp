/*
 * Gathers repeated short reads into one buffer; it returns without waiting only under the
 * time-outs that ConnectPort sets.
 */
#include "terminal/port/PortRead.h"

DWORD ReadQueued(HANDLE port, char *buffer, DWORD size)
{
    DWORD total = 0;
    while (total < size) {
        DWORD count = 0;
        if (!ReadFile(port, buffer + total, size - total, &count, nullptr) || count == 0)
            break;
        total += count;
    }
    return total;
}
