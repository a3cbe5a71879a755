/*
 * Sends bytes singly and keeps those refused with ERROR_BUSY; while some are held, a new byte
 * joins their end, so none overtakes another.
 */
#include "terminal/port/TransmitQueue.h"

#include "serial/Comm.h"

std::size_t TransmitQueue::send(HANDLE port, char byte)
{
    if (!held_.empty()) {
        held_ += byte;
        return resume(port);
    }
    if (!TransmitCommChar(port, byte) && GetLastError() == ERROR_BUSY)
        held_ += byte;
    return 0;
}

std::size_t TransmitQueue::resume(HANDLE port)
{
    std::size_t sent = 0;
    while (sent < held_.size() && TransmitCommChar(port, held_[sent]))
        ++sent;
    // If 5 bytes are held and the third fails with another error, 2 are erased and 3 reported as
    // dropped.
    const bool failed = sent < held_.size() && GetLastError() != ERROR_BUSY;
    held_.erase(0, sent);
    return failed ? drop() : 0;
}

std::size_t TransmitQueue::drop()
{
    const std::size_t dropped = held_.size();
    held_.clear();
    return dropped;
}
