#include "terminal/screen/ScreenFeeder.h"

#include "ScreenComparison.h"
#include "terminal/screen/TerminalInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kScrollbackRows = 1000;

// Coloured lines in code page 1251 with the device's cursor queries among them.
std::string Lines(int count)
{
    std::string bytes;
    for (int i = 0; i < count; ++i) {
        bytes += "\x1b[3" + std::to_string(i % 8) + "m\xF1\xF2\xF0\xEE\xEA\xE0 " + std::to_string(i) + "\x1b[0m\r\n";
        if (i % 500 == 0)
            bytes += "\x1b[6n";
    }
    return bytes;
}

void FeedDirectly(TerminalScreen &screen, const std::string &bytes, TextEncoding encoding)
{
    std::string utf8;
    AppendTerminalInput(encoding, bytes.data(), bytes.size(), utf8);
    screen.feed(utf8);
}

// The bytes in reads of the sizes given, over and over.
void FeedInReads(ScreenFeeder &feeder, const std::string &bytes, TextEncoding encoding,
                 const std::vector<std::size_t> &sizes)
{
    std::size_t next = 0;
    for (std::size_t at = 0; at < bytes.size(); next = (next + 1) % sizes.size()) {
        const std::size_t size = std::min(sizes[next], bytes.size() - at);
        feeder.feed(bytes.data() + at, size, encoding);
        at += size;
    }
}

} // namespace

// Reads under the hand-over size are read at once, the others on the thread,
// and a mix keeps their order; past the most that may wait, a feed waits.
TEST(ScreenFeeder, ReadsOfEverySizeGiveTheScreenReadAtOnce)
{
    const std::string own = "\xCF\xF0\xE8\xE2\xE5\xF2\r\n";
    const std::string lines = Lines(4000);
    TerminalScreen whole(24, 80, kScrollbackRows);
    FeedDirectly(whole, own, TextEncoding::Cp1251);
    FeedDirectly(whole, lines, TextEncoding::Cp1251);
    const std::string replies = whole.takeReplies();
    ASSERT_FALSE(replies.empty());

    const std::vector<std::size_t> sizes[] = {
        {100}, {ScreenFeeder::kHandedOver}, {65535}, {100, 40000, 7, ScreenFeeder::kHandedOver - 1}};
    for (const std::vector<std::size_t> &reads : sizes) {
        TerminalScreen screen(24, 80, kScrollbackRows);
        ScreenFeeder feeder(screen);
        feeder.feed(own.data(), own.size(), TextEncoding::Cp1251);
        FeedInReads(feeder, lines, TextEncoding::Cp1251, reads);
        ExpectSameScreens(whole, feeder.settled(), "first read of " + std::to_string(reads.front()));
        EXPECT_FALSE(feeder.reading());
        EXPECT_EQ(feeder.settled().takeReplies(), replies);
    }

    const std::string flood = Lines(400000);
    ASSERT_GT(flood.size(), ScreenFeeder::kMostWaiting);
    TerminalScreen floodWhole(24, 80, kScrollbackRows);
    FeedDirectly(floodWhole, flood, TextEncoding::Utf8);
    TerminalScreen floodScreen(24, 80, kScrollbackRows);
    ScreenFeeder feeder(floodScreen);
    FeedInReads(feeder, flood, TextEncoding::Utf8, {65535});
    ExpectSameScreens(floodWhole, feeder.settled(), "a flood");
    EXPECT_EQ(feeder.settled().takeReplies(), floodWhole.takeReplies());
}

// The view goes (another encoding chosen, the window closed) in the middle
// of a flood: the thread stops, and the screen is whole and usable after.
TEST(ScreenFeeder, GoesAwayInTheMiddleOfAFlood)
{
    const std::string flood = Lines(100000);
    TerminalScreen screen(24, 80, kScrollbackRows);
    {
        ScreenFeeder feeder(screen);
        FeedInReads(feeder, flood, TextEncoding::Cp1251, {65535});
    }
    // Cut anywhere, perhaps inside a sequence, which CAN ends.
    screen.feed("\x18\x1b[2J\x1b[Hend");
    EXPECT_EQ(screen.screenRow(0).cells[2].character, U'd');
}
