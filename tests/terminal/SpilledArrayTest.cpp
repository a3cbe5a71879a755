/*
 * Fills arrays with values worked out from their indexes, so that any entry can be checked without
 * a second copy, and compares them after growing, popping and clearing. Each array gets a maker of
 * files, which lets a test look at the file behind it or have the disk refuse some or all of the
 * data. Filling goes on from the array's present size, so the same helper serves a new array, a
 * cleared one and one popped back.
 */
#include "terminal/history/SpilledArray.h"
#include "testing/FileSizeLimit.h"
#include "testing/HistoryFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <vector>

namespace {

// Small, so that a few dozen entries cross several chunk boundaries and the spilled counts can be
// worked out by hand.
constexpr std::size_t kChunk = 4;

std::uint64_t ValueAt(std::size_t index)
{
    // The product wraps at 64 bits, and as the multiplier is odd no two indexes share a value: an
    // entry read from the wrong place shows.
    return index * 0x9E3779B97F4A7C15u + 7;
}

std::vector<std::uint64_t> Values(std::size_t from, std::size_t count)
{
    std::vector<std::uint64_t> values;
    for (std::size_t i = from; i < from + count; ++i)
        values.push_back(ValueAt(i));
    return values;
}

std::vector<std::uint64_t> Read(const SpilledArray<std::uint64_t> &array, std::size_t first, std::size_t count)
{
    std::vector<std::uint64_t> values(count);
    array.read(first, count, values.data());
    return values;
}

void Fill(SpilledArray<std::uint64_t> &array, std::size_t size)
{
    while (array.size() < size)
        array.push_back(ValueAt(array.size()));
}

// Every entry, one at a time, and all of them in one read.
void ExpectHolds(const SpilledArray<std::uint64_t> &array, std::size_t size)
{
    ASSERT_EQ(array.size(), size);
    for (std::size_t i = 0; i < size; ++i)
        ASSERT_EQ(array.at(i), ValueAt(i)) << i;
    EXPECT_EQ(Read(array, 0, size), Values(0, size));
}

// A maker of files in memory that counts what it makes and keeps the last one's descriptor.
struct MemoryFiles {
    int made = 0;
    int descriptor = -1;
    SpillFile::FileMaker maker()
    {
        // The closure holds this object's address, so a MemoryFiles must outlive the array that
        // uses its maker. The descriptor belongs to the file and is good only while the array
        // keeps that file.
        return [this] {
            auto file = MemoryHistoryFile();
            ++made;
            descriptor = file->descriptor();
            return file;
        };
    }
    struct stat status() const
    {
        struct stat status {};
        fstat(descriptor, &status);
        return status;
    }
};

} // namespace

TEST(SpilledArray, HoldsEveryEntryAcrossItsGrowthSteps)
{
    // Memory keeps one to two chunks: a chunk goes to the file as the second fills.
    struct Case {
        std::size_t size;
        std::size_t spilled;
    } const cases[] = {{0, 0}, {1, 0}, {7, 0}, {8, 4}, {11, 4}, {12, 8}, {30, 24}};
    // All full chunks but the last are in the file: 30 entries make seven full chunks, so six of
    // them, 24 entries, are spilled and 6 stay in memory.
    for (const Case &c : cases) {
        MemoryFiles files;
        SpilledArray<std::uint64_t> array(files.maker(), kChunk);
        Fill(array, c.size);
        ExpectHolds(array, c.size);
        EXPECT_EQ(array.spilled(), c.spilled) << c.size;
        EXPECT_EQ(files.made, c.spilled > 0 ? 1 : 0) << c.size;
        // False even when nothing is spilled yet: it tells that the disk has refused data, not
        // where the entries are.
        EXPECT_FALSE(array.inMemory());
        if (c.size > 2) {
            // For 30 entries this reads 14 to 29, across the border at 24 between the file and
            // memory.
            EXPECT_EQ(Read(array, c.size / 2 - 1, c.size / 2 + 1), Values(c.size / 2 - 1, c.size / 2 + 1));
        }

        array.clear();
        EXPECT_EQ(array.size(), 0u);
        EXPECT_EQ(array.spilled(), 0u);
        if (files.made > 0) {
            EXPECT_EQ(files.status().st_size, 0);
            // No blocks left means that the disk space is given back, not just the length reset.
            EXPECT_EQ(files.status().st_blocks, 0);
        }
        Fill(array, 10);
        ExpectHolds(array, 10);
    }
}

TEST(SpilledArray, PopsBackThroughTheChunksInTheFile)
{
    MemoryFiles files;
    SpilledArray<std::uint64_t> array(files.maker(), kChunk);
    Fill(array, 30);
    while (array.size() > 2) {
        array.pop_back();
        ASSERT_EQ(array.back(), ValueAt(array.size() - 1));
        // A chunk taken back into memory must also be cut off the file, so its length follows
        // spilled() at every pop.
        ASSERT_EQ(files.status().st_size, off_t(array.spilled() * sizeof(std::uint64_t))) << array.size();
        ExpectHolds(array, array.size());
    }
    array.back() = ValueAt(1);
    // 25 entries make six full chunks, of which five, 20 entries, go to the file again.
    Fill(array, 25);
    EXPECT_EQ(array.spilled(), 20u);
    ExpectHolds(array, 25);
}

// No file, one on a full disk, and one that reaches a size limit within a
// chunk: what the disk does not take stays in memory, in order.
TEST(SpilledArray, WhatTheDiskRefusesStaysInMemoryWithoutLoss)
{
    struct Case {
        const char *name;
        SpillFile::FileMaker maker;
        std::size_t spilled;
    } const cases[] = {
        {"no file", [] { return std::unique_ptr<HistoryFile>(); }, 0},
        {"full disk", FullDiskHistoryFile, 0},
        {"size limit", MemoryHistoryFile, kChunk},
    };
    for (const Case &c : cases) {
        SpilledArray<std::uint64_t> array(c.maker, kChunk);
        {
            // Room for six entries, 48 bytes: the first chunk ends at 32 and fits, the second
            // would end at 64 and is stopped halfway. The part written does not count, so
            // spilled() stays at one chunk. The limit ends with this block, before the entries are
            // read back.
            const FileSizeLimit limit(rlim_t(kChunk + 2) * sizeof(std::uint64_t));
            Fill(array, 40);
        }
        EXPECT_TRUE(array.inMemory()) << c.name;
        EXPECT_EQ(array.spilled(), c.spilled) << c.name;
        ExpectHolds(array, 40);
        array.pop_back();
        Fill(array, 41);
        ExpectHolds(array, 41);

        array.clear();
        // Clearing also forgets the refusal, so the array may try the disk again.
        EXPECT_FALSE(array.inMemory()) << c.name;
        Fill(array, 5);
        ExpectHolds(array, 5);
    }
}
