// Bytes as they come off the port, cut into reads anywhere, through the block a
// read yields and the console's line index. After every read the console holds
// exactly the bytes sent since it was last emptied, less the zero bytes, and its
// segments are the ones a plain byte-by-byte reading of that text gives.
//
// Input: byte 0 picks the segment limit (low 4 bits: 0 the default, else 1 to
// 15) and how many reads are cut out (high 4 bits); then one byte per read: its
// length (low 7 bits) and whether the console is emptied before it (top bit).
// The rest is the bytes sent; what the reads leave over comes as one last read.
#include "Require.h"
#include "terminal/history/LineIndex.h"
#include "terminal/port/ReceivedBlock.h"
#include "testing/LineIndexReference.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Read {
    std::size_t length;
    bool clearBefore;
};

std::vector<SegmentBounds> IndexedSegments(const LineIndex &index)
{
    std::vector<SegmentBounds> segments;
    for (std::size_t s = 0; s < index.segmentCount(); ++s) {
        Require(index.breakLength(s) <= 2, "a line break is at most 2 bytes");
        Require(index.segmentStart(s) <= index.textEnd(s) && index.textEnd(s) <= index.segmentEnd(s),
                "a segment's text ends inside it");
        segments.push_back({index.segmentStart(s), index.textEnd(s), index.segmentEnd(s)});
    }
    return segments;
}

void CheckConsole(const LineIndex &index, const std::string &console, const std::string &sent, std::size_t limit)
{
    std::string expected = sent;
    expected.erase(std::remove(expected.begin(), expected.end(), '\0'), expected.end());
    Require(console == expected, "the console holds the bytes sent less the zero bytes");
    Require(index.size() == console.size(), "the index covers the console");

    const std::vector<SegmentBounds> segments = IndexedSegments(index);
    Require(segments.front().start == 0, "the first segment starts the text");
    for (std::size_t s = 1; s < segments.size(); ++s)
        Require(segments[s].start == segments[s - 1].end, "each segment starts where the one before ends");
    Require(segments.back().end == console.size(), "the last segment ends the text");
    Require(segments == ReferenceSegments(console, limit), "the segments are the lines of the text");

    for (std::size_t offset = 0; offset <= console.size(); ++offset) {
        const std::size_t s = index.segmentAt(offset);
        Require(s < segments.size(), "every offset has a segment");
        Require(segments[s].start <= offset, "an offset's segment starts at or before it");
        Require(offset < segments[s].end || s + 1 == segments.size(), "an offset's segment ends after it");
    }
}

// The bytes in an allocation of exactly their size, so that a look past the end is caught.
std::unique_ptr<char[]> ExactCopy(const char *bytes, std::size_t length)
{
    std::unique_ptr<char[]> copy(new char[length]);
    std::copy(bytes, bytes + length, copy.get());
    return copy;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t limitChoice = data[0] & 0x0F;
    const std::size_t limit = limitChoice == 0 ? LineIndex::kDefaultSegmentLimit : limitChoice;
    const std::size_t cutCount = std::min<std::size_t>(data[0] >> 4, size - 1);
    std::vector<Read> reads;
    for (std::size_t i = 1; i <= cutCount; ++i)
        reads.push_back({static_cast<std::size_t>(data[i] & 0x7F), (data[i] & 0x80) != 0});
    const char *bytes = reinterpret_cast<const char *>(data) + 1 + cutCount;
    const char *const end = reinterpret_cast<const char *>(data) + size;
    reads.push_back({static_cast<std::size_t>(end - bytes), false});

    LineIndex index(limit);
    std::string console;
    std::string sent;
    for (const Read &read : reads) {
        if (read.clearBefore) {
            index.clear();
            console.clear();
            sent.clear();
        }
        const std::size_t length = std::min(read.length, static_cast<std::size_t>(end - bytes));
        const std::unique_ptr<char[]> buffer = ExactCopy(bytes, length);
        bytes += length;
        sent.append(buffer.get(), length);

        const std::string block = FormReceivedBlock(buffer.get(), length);
        index.append(ExactCopy(block.data(), block.size()).get(), block.size());
        console += block;
        CheckConsole(index, console, sent, limit);
    }
    return 0;
}
