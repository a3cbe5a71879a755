/*
 * Splits appended bytes into segments at CR, LF, CRLF or the length limit, and finds them by
 * number or offset. A closed segment is one 16-bit entry, its text length in the low bits and its
 * break length above. Starts are kept only once per kGroup segments; the lengths between are added
 * up on lookup. What follows lastStart_ is the open segment, numbered closed_.size().
 */
#include "terminal/history/LineIndex.h"

#include <algorithm>
#include <cstring>

namespace {

const char *Find(const char *from, const char *end, char byte)
{
    const void *hit = std::memchr(from, byte, static_cast<std::size_t>(end - from));
    return hit ? static_cast<const char *>(hit) : end;
}

} // namespace

LineIndex::LineIndex(std::size_t segmentLimit, SpillFile::FileMaker makeFile, std::size_t chunkLength)
    : limit_(std::clamp<std::size_t>(segmentLimit, 1, kMaxSegmentLimit)), closed_(std::move(makeFile), chunkLength)
{
}

void LineIndex::append(const char *bytes, std::size_t count)
{
    if (count == 0)
        return;
    const char *p = bytes;
    const char *const end = bytes + count;
    // A CR at the end of the last append closed its segment with a break of 1. This LF belongs to
    // it, so the break becomes 2 and the next start moves by one.
    if (pendingCr_ && *p == '\n') {
        closed_.back() = static_cast<std::uint16_t>(closed_.back() + (1u << kBreakShift));
        ++lastStart_;
        // That segment filled its group, so the next group's start is already stored and must move
        // too.
        if (closed_.size() % kGroup == 0)
            ++groupStarts_.back();
        ++p;
    }
    pendingCr_ = false;

    // Searching for CR and LF separately keeps each memchr run long; each is
    // searched again only once it has been passed.
    const char *nextCr = nullptr;
    const char *nextLf = nullptr;
    while (p < end) {
        if (!nextCr || nextCr < p)
            nextCr = Find(p, end, '\r');
        if (!nextLf || nextLf < p)
            nextLf = Find(p, end, '\n');
        const char *lineBreak = std::min(nextCr, nextLf);
        // Bytes the open segment has before p, those of earlier appends included; size_ grows only
        // after the loop.
        const std::size_t held = size_ + static_cast<std::size_t>(p - bytes) - lastStart_;
        const std::size_t room = limit_ - held;
        // With a limit of 4, "abcdef\n" gives "abcd" without a break, then "ef" with one. Text of
        // exactly the limit stays open, so a break right after it still joins it.
        if (static_cast<std::size_t>(lineBreak - p) > room) {
            p += room;
            closeSegment(limit_, 0);
            continue;
        }
        if (lineBreak == end)
            break;
        const std::size_t textLength = held + static_cast<std::size_t>(lineBreak - p);
        if (*lineBreak == '\r' && lineBreak + 1 < end && lineBreak[1] == '\n') {
            closeSegment(textLength, 2);
            p = lineBreak + 2;
        } else {
            closeSegment(textLength, 1);
            p = lineBreak + 1;
            // Only a CR that is the very last byte can still be followed by its LF.
            pendingCr_ = *lineBreak == '\r' && p == end;
        }
    }
    size_ += count;
}

void LineIndex::clear()
{
    size_ = 0;
    closed_.clear();
    // The swap frees the old storage; the zero is the first group's start, which the lookups need.
    std::vector<std::size_t>{0}.swap(groupStarts_);
    lastStart_ = 0;
    pendingCr_ = false;
}

void LineIndex::closeSegment(std::size_t textLength, std::size_t breakLength)
{
    closed_.push_back(static_cast<std::uint16_t>(textLength | (breakLength << kBreakShift)));
    lastStart_ += textLength + breakLength;
    // A full group stores the start of the one after it, even before that has a segment.
    if (closed_.size() % kGroup == 0)
        groupStarts_.push_back(lastStart_);
}

LineIndex::Closed LineIndex::closedSegment(std::size_t segment) const
{
    const std::size_t group = segment / kGroup;
    const std::size_t before = segment - group * kGroup;
    std::uint16_t entries[kGroup];
    // One read covers the group up to and including this segment; the lengths before it lead from
    // the group's start to its own.
    closed_.read(group * kGroup, before + 1, entries);
    std::size_t start = groupStarts_[group];
    for (std::size_t i = 0; i < before; ++i)
        start += lengthOf(entries[i]);
    return {start, entries[before]};
}

std::size_t LineIndex::segmentStart(std::size_t segment) const
{
    return segment < closed_.size() ? closedSegment(segment).start : lastStart_;
}

std::size_t LineIndex::segmentEnd(std::size_t segment) const
{
    if (segment >= closed_.size())
        return size_;
    const Closed closed = closedSegment(segment);
    return closed.start + lengthOf(closed.entry);
}

std::size_t LineIndex::textEnd(std::size_t segment) const
{
    if (segment >= closed_.size())
        return size_;
    const Closed closed = closedSegment(segment);
    // Without the break, unlike segmentEnd.
    return closed.start + (closed.entry & kMaxSegmentLimit);
}

std::size_t LineIndex::breakLength(std::size_t segment) const
{
    return segment < closed_.size() ? closed_.at(segment) >> kBreakShift : 0;
}

std::size_t LineIndex::segmentAt(std::size_t offset) const
{
    if (offset >= lastStart_)
        return closed_.size();
    // The last group that starts at or before offset; the first starts at 0, so there is one.
    const auto group = static_cast<std::size_t>(std::upper_bound(groupStarts_.begin(), groupStarts_.end(), offset) -
                                                groupStarts_.begin() - 1);
    const std::size_t first = group * kGroup;
    const std::size_t count = std::min(kGroup, closed_.size() - first);
    std::uint16_t entries[kGroup];
    closed_.read(first, count, entries);
    std::size_t i = 0;
    std::size_t start = groupStarts_[group];
    // Bounded by the group too: a read the system failed gives zeros.
    while (i + 1 < count && start + lengthOf(entries[i]) <= offset)
        start += lengthOf(entries[i++]);
    return first + i;
}
