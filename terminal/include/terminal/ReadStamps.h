#pragma once
// When the console's bytes arrived: one stamp per read, the time of the
// receive tick that read it, kept for the whole history. A byte's stamp is
// found by a binary search over the reads, so keeping them costs per read,
// not per byte or per line.
#include <cstdint>
#include <optional>
#include <vector>

class ReadStamps {
public:
    // The bytes from offset on were read at epochMs (milliseconds since the epoch).
    void received(std::uint64_t offset, std::int64_t epochMs);
    // The bytes from offset on were written, not received: they have no stamp.
    void written(std::uint64_t offset);
    void clear() { reads_.clear(); }

    // The stamp of the byte at offset; none for a byte written, or before any read.
    std::optional<std::int64_t> at(std::uint64_t offset) const;
    // Reads held: consecutive reads of the same millisecond count once.
    std::size_t count() const { return reads_.size(); }

private:
    static constexpr std::int64_t kNone = INT64_MIN;

    struct Read {
        std::uint64_t offset;
        std::int64_t epochMs;
    };

    void add(std::uint64_t offset, std::int64_t epochMs);

    std::vector<Read> reads_;
};
