/*
 * Models a device that reads at a fixed rate from a bounded buffer: arrive fills the buffer and
 * counts what does not fit as dropped, pass lets time drain it.
 */
#include "testing/SlowFarEnd.h"

#include <algorithm>

void SlowFarEnd::arrive(std::uint64_t sentTotal)
{
    if (sentTotal <= arrived_)
        return;
    const std::string bytes = pty_.receive(sentTotal - arrived_);
    arrived_ += bytes.size();
    for (const char byte : bytes) {
        if (buffer_.size() < kBufferBytes)
            buffer_ += byte;
        else
            ++dropped_;
    }
}

void SlowFarEnd::pass(std::int64_t ms)
{
    // Credit is in thousandths of a byte: at 960 bytes per second, 5 ms earn 4800, which takes 4
    // bytes and carries 800 over.
    credit_ += bytesPerSecond_ * std::uint64_t(ms);
    const std::size_t count = std::min<std::uint64_t>(buffer_.size(), credit_ / 1000);
    taken_.append(buffer_, 0, count);
    buffer_.erase(0, count);
    credit_ -= count * 1000;
    // An idle device does not save up time to read faster later.
    if (buffer_.empty())
        credit_ = std::min<std::uint64_t>(credit_, 1000);
}
