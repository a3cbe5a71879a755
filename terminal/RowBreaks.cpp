#include "terminal/RowBreaks.h"

#include <algorithm>

Row RowFrom(const RowMetrics &metrics, const char *bytes, std::size_t from, std::size_t until)
{
    std::size_t afterSpace = from;
    std::int32_t x = 0;
    std::int32_t reach = 0;
    std::int32_t reachBeforeSpace = 0;
    for (std::size_t i = from; i < until; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        const bool space = byte == ' ' || byte == '\t';
        const std::int32_t advance =
            byte == '\t' && metrics.tabStop > 0 ? metrics.tabStop - x % metrics.tabStop : metrics.advance[byte];
        if (space) {
            if (afterSpace != i)
                reachBeforeSpace = reach;
            afterSpace = i + 1;
        } else {
            const std::int32_t end = x + advance + metrics.overhang[byte];
            if (i > from && end > metrics.width)
                return afterSpace > from ? Row{afterSpace, reachBeforeSpace} : Row{i, reach};
            reach = std::max(reach, end);
        }
        x += advance;
    }
    return {until, reach};
}

std::size_t LastRowStart(const RowMetrics &metrics, const char *bytes, std::size_t from, std::size_t until)
{
    for (;;) {
        const std::size_t next = RowFrom(metrics, bytes, from, until).next;
        if (next >= until)
            return from;
        from = next;
    }
}
