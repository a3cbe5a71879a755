#include "terminal/history/ReadStamps.h"
#include "testing/HistoryFiles.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

TEST(ReadStampsTest, EachByteHasTheStampOfTheReadThatBroughtIt)
{
    ReadStamps stamps;
    EXPECT_EQ(stamps.at(0), std::nullopt);
    stamps.written(0);
    stamps.received(25, 1000);
    stamps.received(30, 1033);
    stamps.received(100, 1066);
    EXPECT_EQ(stamps.at(0), std::nullopt);
    EXPECT_EQ(stamps.at(24), std::nullopt);
    EXPECT_EQ(stamps.at(25), 1000);
    EXPECT_EQ(stamps.at(29), 1000);
    EXPECT_EQ(stamps.at(30), 1033);
    EXPECT_EQ(stamps.at(99), 1033);
    EXPECT_EQ(stamps.at(100), 1066);
    EXPECT_EQ(stamps.at(1u << 30), 1066);
    stamps.written(120);
    EXPECT_EQ(stamps.at(119), 1066);
    EXPECT_EQ(stamps.at(120), std::nullopt);
}

TEST(ReadStampsTest, ReadsOfOneMillisecondCountOnce)
{
    ReadStamps stamps;
    for (std::uint64_t read = 0; read < 1000; ++read)
        stamps.received(read * 10, 5000 + std::int64_t(read / 100));
    EXPECT_EQ(stamps.count(), 10u);
    EXPECT_EQ(stamps.at(999), 5000);
    EXPECT_EQ(stamps.at(1000), 5001);
    EXPECT_EQ(stamps.at(9999), 5009);
}

TEST(ReadStampsTest, StartAfreshAfterAClearOrAtAnOffsetAlreadyStamped)
{
    ReadStamps stamps;
    stamps.received(0, 10);
    stamps.received(50, 20);
    stamps.received(50, 30);
    EXPECT_EQ(stamps.at(50), 30);
    stamps.clear();
    EXPECT_EQ(stamps.count(), 0u);
    EXPECT_EQ(stamps.at(10), std::nullopt);
    stamps.received(0, 40);
    EXPECT_EQ(stamps.at(10), 40);
}

namespace {

// The stamps as a plain list of every read, each byte's found by looking
// back from the end.
struct PlainStamps {
    std::vector<ReadStamps::Read> reads;
    void add(std::uint64_t offset, std::optional<std::int64_t> epochMs)
    {
        while (!reads.empty() && reads.back().offset >= offset)
            reads.pop_back();
        reads.push_back({offset, epochMs ? *epochMs : INT64_MIN});
    }
    std::optional<std::int64_t> at(std::uint64_t offset) const
    {
        for (auto read = reads.rbegin(); read != reads.rend(); ++read) {
            if (read->offset <= offset)
                return read->epochMs == INT64_MIN ? std::nullopt : std::optional<std::int64_t>(read->epochMs);
        }
        return std::nullopt;
    }
};

} // namespace

// Reads of the same millisecond, at the same offset, written bytes between
// them and offsets stamped again: the same stamps whether the reads stay in
// memory, go to a file in many chunks, or meet a full disk.
TEST(ReadStampsTest, AgreeWithAPlainListWhereverTheReadsAreKept)
{
    for (const SpillPlace &place : SpillPlaces(ReadStamps::Reads::kDefaultChunkLength, 7)) {
        std::mt19937 random(3);
        ReadStamps stamps(place.makeFile, place.chunkLength);
        PlainStamps plain;
        std::uint64_t offset = 0;
        std::int64_t epochMs = 1000;
        for (int read = 0; read < 3000; ++read) {
            const unsigned choice = random() % 20;
            offset = choice == 0 ? offset - std::min<std::uint64_t>(offset, random() % 60) : offset + random() % 9;
            epochMs += random() % 2;
            if (choice == 1) {
                stamps.written(offset);
                plain.add(offset, std::nullopt);
            } else {
                stamps.received(offset, epochMs);
                plain.add(offset, epochMs);
            }
        }
        EXPECT_EQ(stamps.inMemory(), place.inMemory) << place.name;
        // Enough reads for several strides of the offsets kept in memory.
        EXPECT_GT(stamps.count(), 600u) << place.name;
        for (std::uint64_t at = 0; at < offset + 10; ++at)
            ASSERT_EQ(stamps.at(at), plain.at(at)) << "offset " << at << ", " << place.name;
    }
}
