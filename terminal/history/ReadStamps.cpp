/*
 * Tells when the byte at an offset was received. Each entry of reads_ gives the time for the bytes
 * from its offset up to the next entry's, and kNone marks bytes that were written instead.
 * strideStarts_ holds the offset of every kStride-th entry, so a lookup reads just one stride.
 */
#include "terminal/history/ReadStamps.h"

#include <algorithm>

ReadStamps::ReadStamps(SpillFile::FileMaker makeFile, std::size_t chunkLength)
    : reads_(std::move(makeFile), chunkLength)
{
}

void ReadStamps::received(std::uint64_t offset, std::int64_t epochMs)
{
    // A real time equal to the kNone mark moves by one to stay a time.
    add(offset, epochMs == kNone ? kNone + 1 : epochMs);
}

void ReadStamps::written(std::uint64_t offset)
{
    add(offset, kNone);
}

void ReadStamps::clear()
{
    reads_.clear();
    std::vector<std::uint64_t>().swap(strideStarts_);
}

void ReadStamps::add(std::uint64_t offset, std::int64_t epochMs)
{
    // Reads from offset on no longer hold bytes.
    while (!reads_.empty() && reads_.back().offset >= offset)
        reads_.pop_back();
    // Rounded up, as a partly filled stride keeps its start: one entry more than a full stride
    // needs two.
    strideStarts_.resize((reads_.size() + kStride - 1) / kStride);
    // A read at the same time as the one before changes no byte's stamp.
    if (!reads_.empty() && reads_.back().epochMs == epochMs)
        return;
    if (reads_.size() % kStride == 0)
        strideStarts_.push_back(offset);
    reads_.push_back({offset, epochMs});
}

std::optional<std::int64_t> ReadStamps::at(std::uint64_t offset) const
{
    const auto stride = std::upper_bound(strideStarts_.begin(), strideStarts_.end(), offset);
    // Before the first entry no time is known.
    if (stride == strideStarts_.begin())
        return std::nullopt;
    const auto first = static_cast<std::size_t>(stride - strideStarts_.begin() - 1) * kStride;
    Read reads[kStride];
    const std::size_t count = std::min(kStride, reads_.size() - first);
    reads_.read(first, count, reads);
    const Read *after = std::upper_bound(reads, reads + count, offset,
                                         [](std::uint64_t value, const Read &read) { return value < read.offset; });
    // The stride's first entry starts at or before offset, so there is an entry to step back to.
    const std::int64_t epochMs = std::prev(after)->epochMs;
    if (epochMs == kNone)
        return std::nullopt;
    return epochMs;
}
