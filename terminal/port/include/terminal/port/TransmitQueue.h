#pragma once
#include "platform/WinTypes.h"

#include <cstddef>
#include <string>

// Typed bytes on their way to the port. A byte the device will not take now
// (it has sent XOFF, or holds CTS down, and the driver's queue is full) is
// held, with every byte typed after it, and sent in order once the device
// takes bytes again. A byte that fails for any other reason while nothing is
// held goes nowhere, as the transmit path has always let it.
class TransmitQueue {
public:
    // Sends byte behind those held. Returns how many held bytes were given up
    // because the port failed while sending them.
    std::size_t send(HANDLE port, char byte);
    // Sends what is held until the device holds back again; returns as send does.
    std::size_t resume(HANDLE port);
    std::size_t held() const { return held_.size(); }
    // Gives up whatever is held; how many bytes that was.
    std::size_t drop();

private:
    std::string held_;
};
