#include "terminal/ReadStamps.h"

#include <algorithm>

void ReadStamps::received(std::uint64_t offset, std::int64_t epochMs)
{
    add(offset, epochMs == kNone ? kNone + 1 : epochMs);
}

void ReadStamps::written(std::uint64_t offset)
{
    add(offset, kNone);
}

void ReadStamps::add(std::uint64_t offset, std::int64_t epochMs)
{
    // Reads from offset on no longer hold bytes.
    while (!reads_.empty() && reads_.back().offset >= offset)
        reads_.pop_back();
    // A read at the same time as the one before changes no byte's stamp.
    if (!reads_.empty() && reads_.back().epochMs == epochMs)
        return;
    reads_.push_back({offset, epochMs});
}

std::optional<std::int64_t> ReadStamps::at(std::uint64_t offset) const
{
    const auto after = std::upper_bound(reads_.begin(), reads_.end(), offset,
                                        [](std::uint64_t value, const Read &read) { return value < read.offset; });
    if (after == reads_.begin() || std::prev(after)->epochMs == kNone)
        return std::nullopt;
    return std::prev(after)->epochMs;
}
