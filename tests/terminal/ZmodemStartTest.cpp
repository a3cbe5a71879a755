/*
 * Checks that the opening ZMODEM frame is recognised, with its direction, however the bytes are
 * split.
 */
#include "terminal/send/ZmodemStart.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Keeps the last answer other than None, because the frame may be complete several pieces before
// the end.
ZmodemStart InPieces(const std::string &bytes, std::size_t piece)
{
    ZmodemStartDetector detector;
    ZmodemStart found = ZmodemStart::None;
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        const std::string part = bytes.substr(at, piece);
        const ZmodemStart now = detector.take(part.data(), part.size());
        if (now != ZmodemStart::None)
            found = now;
    }
    return found;
}

TEST(ZmodemStart, TheOpeningFramesInAnyPieces)
{
    // The literal is broken before B, which would otherwise be read as one more hex digit of \x18.
    const std::string sends = std::string("rz\r**\x18") + "B00000000000000\r\x8a\x11";
    const std::string receives = std::string("**\x18") + "B0100000023be50\r\x8a\x11";
    for (std::size_t piece = 1; piece <= 8; ++piece) {
        EXPECT_EQ(InPieces(sends, piece), ZmodemStart::DeviceSends) << piece;
        EXPECT_EQ(InPieces(receives, piece), ZmodemStart::DeviceReceives) << piece;
    }
    EXPECT_EQ(InPieces("**B00 ** text **\x18"
                       "A00",
                       3),
              ZmodemStart::None);
    // A well-started frame of another type, 05, opens no transfer.
    EXPECT_EQ(InPieces(std::string("**\x18") + "B05", 3), ZmodemStart::None);
}

} // namespace
