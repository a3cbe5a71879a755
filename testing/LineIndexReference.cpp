/*
 * Splits text in one forward scan, ending a segment at CR, LF or CRLF, or once it holds limit
 * bytes.
 */
#include "testing/LineIndexReference.h"

std::vector<SegmentBounds> ReferenceSegments(const std::string &text, std::size_t limit)
{
    std::vector<SegmentBounds> segments;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char byte = text[i];
        if (byte == '\r' || byte == '\n') {
            const std::size_t length = byte == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
            segments.push_back({start, i, i + length});
            i += length;
            start = i;
        } else if (i - start == limit) {
            // Nothing is consumed here: "abcde" with limit 2 gives {0,2,2}, {2,4,4} and {4,5,5}.
            segments.push_back({start, i, i});
            start = i;
        } else {
            ++i;
        }
    }
    // Added even when empty, so "a\n" gives two segments and empty text gives one.
    segments.push_back({start, text.size(), text.size()});
    return segments;
}
