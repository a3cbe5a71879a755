#pragma once
#include "testing/PtyPair.h"

#include <cstddef>
#include <cstdint>
#include <string>

// A slow device at the far end of a pseudo-terminal: it takes bytesPerSecond,
// paced by the stepped time it is given, into a small receive buffer that
// drops what comes while it is full, as a UART with no flow control does.
class SlowFarEnd {
public:
    static constexpr std::size_t kBufferBytes = 16;

    SlowFarEnd(PtyPair &pty, std::uint64_t bytesPerSecond) : pty_(pty), bytesPerSecond_(bytesPerSecond) {}

    // Takes what has come since, up to sentTotal bytes in all: with no time on
    // the wire, everything the near end has sent is at the far end.
    void arrive(std::uint64_t sentTotal);
    // Lets ms of the device's time pass, reading from its buffer at its pace.
    void pass(std::int64_t ms);

    const std::string &taken() const { return taken_; }
    std::size_t dropped() const { return dropped_; }

private:
    PtyPair &pty_;
    std::uint64_t bytesPerSecond_;
    std::uint64_t arrived_ = 0;
    std::string buffer_;
    std::string taken_;
    std::size_t dropped_ = 0;
    // Thousandths of a byte the device may take beyond those taken.
    std::uint64_t credit_ = 0;
};
