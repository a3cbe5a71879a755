#pragma once
// When the console's bytes arrived: one stamp per read, the time of the
// receive tick that read it, kept for the whole history. A byte's stamp is
// found by a binary search over the reads, so keeping them costs per read,
// not per byte or per line. All but the last chunks of reads are kept in a
// private file (see SpilledArray); memory keeps every kStride-th read's
// offset, so a search reads back one stride of reads.
#include "terminal/history/SpilledArray.h"

#include <cstdint>
#include <optional>
#include <vector>

class ReadStamps {
public:
    struct Read {
        std::uint64_t offset;
        std::int64_t epochMs;
    };
    using Reads = SpilledArray<Read>;

    // makeFile and chunkLength: where and in what pieces reads leave memory.
    explicit ReadStamps(SpillFile::FileMaker makeFile = HistoryFile::Create,
                        std::size_t chunkLength = Reads::kDefaultChunkLength);

    // The bytes from offset on were read at epochMs (milliseconds since the epoch).
    void received(std::uint64_t offset, std::int64_t epochMs);
    // The bytes from offset on were written, not received: they have no stamp.
    void written(std::uint64_t offset);
    // Holds nothing, and gives the file's disk space back.
    void clear();

    // The stamp of the byte at offset; none for a byte written, or before any read.
    std::optional<std::int64_t> at(std::uint64_t offset) const;
    // Reads held: consecutive reads of the same millisecond count once.
    std::size_t count() const { return reads_.size(); }
    // Whether reads are kept in memory because the disk did not take them.
    bool inMemory() const { return reads_.inMemory(); }

private:
    static constexpr std::int64_t kNone = INT64_MIN;
    static constexpr std::size_t kStride = 256;

    void add(std::uint64_t offset, std::int64_t epochMs);

    Reads reads_;
    // The offset of every kStride-th read.
    std::vector<std::uint64_t> strideStarts_;
};
