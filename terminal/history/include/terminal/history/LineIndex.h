#pragma once
#include "terminal/history/SpilledArray.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Where the console's rows of text begin, kept up to date as bytes are
// appended, at a cost proportional to the bytes appended.
//
// The text is cut into segments. Each line break ends one: CR LF, a lone LF
// and a lone CR each count as one break (so LF CR is two); a CR that ends one
// append and an LF that begins the next are one CR LF. A line longer than the
// segment limit is also cut into pieces of that many bytes, so that laying out
// one segment costs a bounded amount however long its line is. The last
// segment is the one still growing; an empty text is one empty segment.
//
// About 2 bytes are kept per segment, all but the last chunks of them in a
// private file (see SpilledArray); memory keeps the start of every 64th
// segment, so a lookup reads at most one group of 64 entries back.
class LineIndex {
public:
    static constexpr std::size_t kDefaultSegmentLimit = 4096;
    static constexpr std::size_t kMaxSegmentLimit = 0x3FFF;
    using Entries = SpilledArray<std::uint16_t>;

    // segmentLimit: 1 to kMaxSegmentLimit bytes of text before the break;
    // makeFile and chunkLength: where and in what pieces entries leave memory.
    explicit LineIndex(std::size_t segmentLimit = kDefaultSegmentLimit,
                       SpillFile::FileMaker makeFile = HistoryFile::Create,
                       std::size_t chunkLength = Entries::kDefaultChunkLength);

    void append(const char *bytes, std::size_t count);
    // Holds nothing, and gives the file's disk space back.
    void clear();

    std::size_t size() const { return size_; }
    std::size_t segmentCount() const { return closed_.size() + 1; }
    // Whether entries are kept in memory because the disk did not take them.
    bool inMemory() const { return closed_.inMemory(); }

    std::size_t segmentStart(std::size_t segment) const;
    // Where the next segment starts; size() for the last one.
    std::size_t segmentEnd(std::size_t segment) const;
    // Bytes of the line break that ends the segment: 0 (cut or last), 1 or 2.
    std::size_t breakLength(std::size_t segment) const;
    // Where the segment's text ends and its line break begins.
    std::size_t textEnd(std::size_t segment) const;
    // The segment holding the byte at offset; offsets from the last segment's
    // start up to size() belong to the last segment.
    std::size_t segmentAt(std::size_t offset) const;

private:
    static constexpr std::size_t kGroup = 64;
    static constexpr unsigned kBreakShift = 14;

    struct Closed {
        std::size_t start;
        std::uint16_t entry;
    };

    static std::size_t lengthOf(std::uint16_t entry) { return (entry & kMaxSegmentLimit) + (entry >> kBreakShift); }
    void closeSegment(std::size_t textLength, std::size_t breakLength);
    // A segment before the last: where it starts, from one read of its group, and its entry.
    Closed closedSegment(std::size_t segment) const;

    std::size_t limit_;
    std::size_t size_ = 0;
    // Every segment but the last: its text length, with its break length in the top two bits.
    Entries closed_;
    // The start of every kGroup-th segment, so a start is found with at most kGroup additions.
    std::vector<std::size_t> groupStarts_{0};
    std::size_t lastStart_ = 0;
    // The last byte was a CR; an LF arriving next completes its line break.
    bool pendingCr_ = false;
};
