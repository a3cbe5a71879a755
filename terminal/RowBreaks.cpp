#include "terminal/RowBreaks.h"

#include <algorithm>

namespace {

bool IsSpace(unsigned char byte)
{
    return byte == ' ' || byte == '\t';
}

std::int32_t SpaceAdvance(const RowMetrics &metrics, unsigned char byte, std::int32_t x)
{
    return byte == '\t' && metrics.tabStop > 0 ? metrics.tabStop - x % metrics.tabStop : metrics.advance[byte];
}

// Where the row that begins at `from` ends; the loop every byte of a long
// line goes through once, so it keeps to what the break needs.
std::size_t RowEnd(const RowMetrics &metrics, const char *bytes, std::size_t from, std::size_t until)
{
    std::size_t afterSpace = from;
    std::int32_t x = 0;
    for (std::size_t i = from; i < until; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (IsSpace(byte)) {
            x += SpaceAdvance(metrics, byte, x);
            afterSpace = i + 1;
            continue;
        }
        if (x + metrics.advance[byte] + metrics.overhang[byte] > metrics.width && i > from)
            return afterSpace > from ? afterSpace : i;
        x += metrics.advance[byte];
    }
    return until;
}

} // namespace

Row RowFrom(const RowMetrics &metrics, const char *bytes, std::size_t from, std::size_t until)
{
    const std::size_t next = RowEnd(metrics, bytes, from, until);
    std::size_t glyphsEnd = next;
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
    for (;;) {
        const std::size_t next = RowEnd(metrics, bytes, from, until);
        if (next >= until)
            return from;
        from = next;
    }
}
