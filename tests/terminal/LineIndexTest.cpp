/*
 * Checks how a stream of appended bytes is divided into segments, each ended by a line break, by
 * the length limit or by the end of the text. Helpers turn the index's offsets back into readable
 * strings, using a copy of the text kept beside it. Fixed tables cover the break and limit rules,
 * and a random test compares the index with a reference that sees the whole text at once. Where
 * the appends are split must never change the outcome.
 */
#include "terminal/history/LineIndex.h"
#include "testing/HistoryFiles.h"
#include "testing/LineIndexReference.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

// A segment as its text, "|", then its line break.
std::string Shown(const std::string &text, const SegmentBounds &segment)
{
    // For "ab\r\ncd" the first segment has start 0, textEnd 2 and end 4, which gives "ab|\r\n".
    // Nothing follows the bar when the limit cut the line or the text ends there.
    return text.substr(segment.start, segment.textEnd - segment.start) + "|" +
           text.substr(segment.textEnd, segment.end - segment.textEnd);
}

std::vector<std::string> SegmentsOf(const LineIndex &index, const std::string &text)
{
    std::vector<std::string> segments;
    // The count includes the last, still open segment, so an index with no bytes yields one entry,
    // "|".
    for (std::size_t i = 0; i < index.segmentCount(); ++i)
        segments.push_back(Shown(text, {index.segmentStart(i), index.textEnd(i), index.segmentEnd(i)}));
    return segments;
}

std::vector<std::string> Indexed(const std::vector<std::string> &appends, std::size_t limit)
{
    LineIndex index(limit);
    std::string text;
    for (const auto &bytes : appends) {
        // The index sees one piece at a time while text gathers the whole, since segment offsets
        // count from the first append.
        index.append(bytes.data(), bytes.size());
        text += bytes;
    }
    EXPECT_EQ(index.size(), text.size());
    return SegmentsOf(index, text);
}

// The segments of a whole text, worked out byte by byte.
std::vector<std::string> Reference(const std::string &text, std::size_t limit)
{
    std::vector<std::string> segments;
    for (const SegmentBounds &segment : ReferenceSegments(text, limit))
        segments.push_back(Shown(text, segment));
    return segments;
}

} // namespace

TEST(LineIndex, LineBreaks)
{
    // A CR at the end of an append already ends its line: "ab\r" gives "ab|\r" and an empty
    // segment. If "\n" comes next, it joins that CR and the two count as one break, even with an
    // empty append between them. LF followed by CR is two breaks.
    struct Case {
        std::vector<std::string> appends;
        std::vector<std::string> segments;
    } const cases[] = {
        {{}, {"|"}},
        {{"abc"}, {"abc|"}},
        {{"ab\r\ncd"}, {"ab|\r\n", "cd|"}},
        {{"ab\r", "\ncd"}, {"ab|\r\n", "cd|"}},
        {{"ab\r", "", "\ncd"}, {"ab|\r\n", "cd|"}},
        {{"a", "\r", "\n", "b"}, {"a|\r\n", "b|"}},
        {{"a\nb"}, {"a|\n", "b|"}},
        {{"a\rb"}, {"a|\r", "b|"}},
        {{"a\r", "b"}, {"a|\r", "b|"}},
        {{"a\n\rb"}, {"a|\n", "|\r", "b|"}},
        {{"a\r\r\nb"}, {"a|\r", "|\r\n", "b|"}},
        {{"a\r", "\r\n"}, {"a|\r", "|\r\n", "|"}},
        {{"ab\r"}, {"ab|\r", "|"}},
        {{"ab\n"}, {"ab|\n", "|"}},
        {{"\r\n\r\n"}, {"|\r\n", "|\r\n", "|"}},
        {{"\x01\t\x1b[0m\r\n"}, {"\x01\t\x1b[0m|\r\n", "|"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Indexed(c.appends, LineIndex::kDefaultSegmentLimit), c.segments) << testing::PrintToString(c.appends);
}

TEST(LineIndex, LongLinesAreCutAtTheLimit)
{
    // The limit counts text only, so "abcd\r\n" stays whole at a limit of 4. A cut is made when a
    // further text byte arrives: "abcd" alone is one segment, with no empty one after it, and "ab"
    // then "cde" is cut before the "e".
    struct Case {
        std::vector<std::string> appends;
        std::vector<std::string> segments;
    } const cases[] = {
        {{"abcdefghij"}, {"abcd|", "efgh|", "ij|"}},
        {{"ab", "cde"}, {"abcd|", "e|"}},
        {{"abcd"}, {"abcd|"}},
        {{"abcd", "\n"}, {"abcd|\n", "|"}},
        {{"abcd\r\nef"}, {"abcd|\r\n", "ef|"}},
        {{"abcd\r", "\nef"}, {"abcd|\r\n", "ef|"}},
        {{"abcdefgh\r"}, {"abcd|", "efgh|\r", "|"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Indexed(c.appends, 4), c.segments) << testing::PrintToString(c.appends);
}

TEST(LineIndex, ClearStartsOver)
{
    LineIndex index;
    index.append("ab\r", 3);
    // Clearing must also forget the CR just seen. The "\n" that follows then stands as a break of
    // its own at offset 0, not as the second half of an earlier CR LF.
    index.clear();
    index.append("\ncd", 3);
    EXPECT_EQ(SegmentsOf(index, "\ncd"), (std::vector<std::string>{"|\n", "cd|"}));
}

// Many segments, cut into appends anywhere, against the byte-by-byte reading
// of the whole text; also finds each byte's segment. The same whether the
// entries stay in memory, go to a file in many chunks, or meet a full disk.
TEST(LineIndex, AgreesWithAWholeReadingWhereverTheAppendsSplit)
{
    for (const SpillPlace &place : SpillPlaces(LineIndex::Entries::kDefaultChunkLength, 64)) {
        // Seeded anew for each place, so the different kinds of storage get the same texts and the
        // same splits.
        std::mt19937 random(5);
        const std::string alphabet = "ab\r\n";
        for (std::size_t limit : {1, 3, 16}) {
            std::string text;
            // Stretches of 250 characters drawn from all four alternate with stretches of only 'a'
            // and 'b'. The latter are unbroken runs far longer than 16, so even the largest limit
            // has lines to cut.
            for (int i = 0; i < 5000; ++i)
                text += alphabet[random() % (i % 500 < 250 ? 4 : 2)];

            LineIndex index(limit, place.makeFile, place.chunkLength);
            for (std::size_t at = 0; at < text.size();) {
                // From 0 to 39 bytes; empty appends are part of the test.
                const std::size_t count = std::min<std::size_t>(random() % 40, text.size() - at);
                index.append(text.data() + at, count);
                at += count;
            }
            EXPECT_EQ(index.inMemory(), place.inMemory) << place.name;
            const auto expected = Reference(text, limit);
            ASSERT_EQ(SegmentsOf(index, text), expected) << "limit " << limit << ", " << place.name;

            std::size_t segment = 0;
            for (std::size_t offset = 0; offset < text.size(); ++offset) {
                // A segment's end is exclusive and its break bytes belong to it. Offsets only
                // grow, so the expected segment only moves forward and is never searched for
                // again.
                while (offset >= index.segmentEnd(segment))
                    ++segment;
                ASSERT_EQ(index.segmentAt(offset), segment)
                    << "offset " << offset << ", limit " << limit << ", " << place.name;
            }
            // The offset just past the last byte belongs to the last segment, even when that one
            // is empty.
            EXPECT_EQ(index.segmentAt(text.size()), index.segmentCount() - 1);
        }
    }
}
