#pragma once
// A plain model of what LineIndex reports, for checking it against: the whole
// text read byte by byte, with none of the index's packing or append seams.
#include <cstddef>
#include <string>
#include <vector>

// Where a segment starts, where its text ends and its line break begins, and
// where the next one starts.
struct SegmentBounds {
    std::size_t start;
    std::size_t textEnd;
    std::size_t end;
    bool operator==(const SegmentBounds &other) const
    {
        return start == other.start && textEnd == other.textEnd && end == other.end;
    }
};

// CR LF, a lone CR and a lone LF each end a line; a line is cut every limit
// bytes; what follows the last break is one more segment.
std::vector<SegmentBounds> ReferenceSegments(const std::string &text, std::size_t limit);
