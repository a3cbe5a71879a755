/*
 * Spots a ZMODEM start in a stream of bytes that may be cut anywhere, by searching tail_ and the
 * new bytes together. Type 00 means the device sends, 01 that it receives; the last match in a
 * call wins.
 */
#include "terminal/send/ZmodemStart.h"

namespace {
// "**", ZDLE, 'B' for a hex header, then the frame type's two hex digits.
constexpr char kHeader[] = "**\x18"
                           "B0";
constexpr std::size_t kHeaderLength = sizeof kHeader - 1;
constexpr std::size_t kFrameLength = kHeaderLength + 1;
} // namespace

ZmodemStart ZmodemStartDetector::take(const char *bytes, std::size_t count)
{
    std::string seen = tail_;
    seen.append(bytes, count);
    ZmodemStart found = ZmodemStart::None;
    for (std::size_t at = seen.find(kHeader); at != std::string::npos; at = seen.find(kHeader, at + 1)) {
        if (at + kFrameLength > seen.size())
            break;
        const char type = seen[at + kHeaderLength];
        if (type == '0')
            found = ZmodemStart::DeviceSends;
        else if (type == '1')
            found = ZmodemStart::DeviceReceives;
    }
    // Five bytes are one short of a match, so a cut header is completed by the next call and a
    // reported one is not found twice.
    const std::size_t keep = std::min(seen.size(), kFrameLength - 1);
    tail_ = seen.substr(seen.size() - keep);
    return found;
}
