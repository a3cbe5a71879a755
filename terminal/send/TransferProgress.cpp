#include "terminal/send/TransferProgress.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The whole number after prefix in text, and where it ends.
bool NumberAfter(const std::string &text, const char *prefix, std::uint64_t &value, std::size_t &end)
{
    const std::size_t at = text.find(prefix);
    if (at == std::string::npos)
        return false;
    const char *start = text.c_str() + at + std::char_traits<char>::length(prefix);
    char *stop = nullptr;
    const long long number = std::strtoll(start, &stop, 10);
    if (stop == start || number < 0)
        return false;
    value = std::uint64_t(number);
    end = std::size_t(stop - text.c_str());
    return true;
}

} // namespace

void TransferProgress::take(const std::string &text)
{
    for (const char c : text) {
        if (c == '\r' || c == '\n') {
            if (!partial_.empty())
                line(partial_);
            partial_.clear();
        } else {
            partial_ += c;
        }
    }
}

void TransferProgress::line(const std::string &text)
{
    std::uint64_t value = 0;
    std::size_t end = 0;
    if (NumberAfter(text, "Bytes Sent:", value, end) || NumberAfter(text, "Bytes received:", value, end)) {
        done_ = value;
        std::uint64_t total = 0;
        std::size_t totalEnd = 0;
        if (end < text.size() && text[end] == '/' && NumberAfter(text.substr(end), "/", total, totalEnd))
            total_ = total;
        return;
    }
    // X and YMODEM count 128-byte sectors. The empty header that closes a
    // YMODEM batch counts from nought again, and takes nothing back.
    if (NumberAfter(text, "sectors/kbytes sent:", value, end)) {
        done_ = std::max(done_, value * kSectorBytes);
        return;
    }
    // The receivers tell the number of the block, which wraps past 255.
    if (NumberAfter(text, "Blocks received:", value, end)) {
        if (value < lastBlock_)
            blockWraps_ += 1;
        lastBlock_ = value;
        done_ = (blockWraps_ * 256 + value) * kSectorBytes;
        return;
    }
    if (text.find("Transfer complete") != std::string::npos)
        complete_ = true;
    if (text.find_first_not_of(' ') != std::string::npos && text.find("Retry") == std::string::npos)
        note_ = text.substr(text.find_first_not_of(' '));
}
