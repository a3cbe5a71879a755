/*
 * Breaks a long line into rows that fit a width. RowEnd finds where a row ends, by preference just
 * after its last space; RowFrom adds how far the row's glyphs reach, and LastRowStart walks from
 * row to row to the last. Spaces and tabs may run past the width without starting a new row.
 */
#include "terminal/RowBreaks.h"

#include <algorithm>
#include <cstring>

namespace {

bool IsSpace(unsigned char byte)
{
    return byte == ' ' || byte == '\t';
}

std::int32_t SpaceAdvance(const RowMetrics &metrics, unsigned char byte, std::int32_t x)
{
    // With stops every 32 and x at 40, a tab advances 32 - 8 = 24, to 64; on a stop it advances a
    // full 32.
    return byte == '\t' && metrics.tabStop > 0 ? metrics.tabStop - x % metrics.tabStop : metrics.advance[byte];
}

std::uint64_t Word(const char *bytes)
{
    std::uint64_t word;
    // Copied because the bytes may lie at an unaligned address.
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

bool HasByte(std::uint64_t word, unsigned char byte)
{
    // Matching bytes become zero. Subtracting one sets the top bit of a zero byte, and ~matches
    // drops bytes whose top bit was set before.
    const std::uint64_t matches = word ^ (0x0101010101010101u * byte);
    return ((matches - 0x0101010101010101u) & ~matches & 0x8080808080808080u) != 0;
}

std::int32_t WidestOverhang(const RowMetrics &metrics)
{
    std::int32_t widest = 0;
    for (const std::int32_t overhang : metrics.overhang)
        widest = std::max(widest, overhang);
    return widest;
}

// Where the row that begins at `from` ends. Every byte of a long line comes
// through here once, so runs of eight glyphs without a tab that surely fit
// are taken whole.
std::size_t RowEnd(const RowMetrics &metrics, std::int32_t widestOverhang, const char *bytes, std::size_t from,
                   std::size_t until)
{
    std::int32_t x = 0;
    std::size_t afterSpace = from;
    std::size_t i = from;
    for (; i + 8 <= until; i += 8) {
        const std::uint64_t word = Word(bytes + i);
        // A tab's advance depends on x, so the loop below takes over for the rest of the row.
        if (HasByte(word, '\t'))
            break;
        std::int32_t run = 0;
        for (std::size_t j = i; j < i + 8; ++j)
            run += metrics.advance[static_cast<unsigned char>(bytes[j])];
        // The widest overhang stands in for each glyph's own, so this may stop early but never too
        // late; the loop below then decides exactly.
        if (x + run + widestOverhang > metrics.width)
            break;
        x += run;
        if (HasByte(word, ' '))
            for (std::size_t j = i + 8; j > i; --j)
                if (bytes[j - 1] == ' ') {
                    afterSpace = j;
                    break;
                }
    }
    for (; i < until; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (IsSpace(byte)) {
            x += SpaceAdvance(metrics, byte, x);
            afterSpace = i + 1;
            continue;
        }
        // With width 50 and glyphs of 10, "ab cdefg" stops at 'e' and the row ends at 3, after the
        // space. A word without a space before it is cut at i. The test i > from gives even a too
        // wide glyph a place, so each row moves on and LastRowStart ends.
        if (x + metrics.advance[byte] + metrics.overhang[byte] > metrics.width && i > from)
            return afterSpace > from ? afterSpace : i;
        x += metrics.advance[byte];
    }
    return until;
}

} // namespace

Row RowFrom(const RowMetrics &metrics, const char *bytes, std::size_t from, std::size_t until)
{
    const std::size_t next = RowEnd(metrics, WidestOverhang(metrics), bytes, from, until);
    std::size_t glyphsEnd = next;
    // Spaces at the row's end belong to the row but not to its reach.
    while (glyphsEnd > from && IsSpace(static_cast<unsigned char>(bytes[glyphsEnd - 1])))
        --glyphsEnd;
    std::int32_t x = 0;
    std::int32_t reach = 0;
    for (std::size_t i = from; i < glyphsEnd; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (!IsSpace(byte))
            reach = std::max(reach, x + metrics.advance[byte] + metrics.overhang[byte]);
        x += IsSpace(byte) ? SpaceAdvance(metrics, byte, x) : metrics.advance[byte];
    }
    return {next, reach};
}

std::size_t LastRowStart(const RowMetrics &metrics, const char *bytes, std::size_t from, std::size_t until)
{
    const std::int32_t widestOverhang = WidestOverhang(metrics);
    for (;;) {
        const std::size_t next = RowEnd(metrics, widestOverhang, bytes, from, until);
        if (next >= until)
            return from;
        from = next;
    }
}
