/*
 * Wraps bytes into rows by adding up glyph advances until the next glyph would pass the width.
 * RowFrom and LastRowStart choose once, by whether metrics.characters is set, between a UTF-8 and
 * a single-byte instantiation, so the loops below carry no encoding test. Both rest on RowEnd,
 * which finds one break: RowFrom then walks that row again to measure it, while LastRowStart goes
 * from break to break and keeps only the last start.
 */
#include "terminal/text/RowBreaks.h"

#include "platform/Utf8.h"
#include "terminal/text/CharacterWidths.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::uint64_t kHighBits = 0x8080808080808080u;

bool IsSpace(unsigned char byte)
{
    return byte == ' ' || byte == '\t';
}

// A tab runs to the next stop: with tabStop 640 and x 700 it advances 580, to 1280. At a stop
// already, it advances a whole tabStop. Without a positive tabStop the table's width serves, which
// also avoids dividing by zero.
std::int32_t SpaceAdvance(const RowMetrics &metrics, unsigned char byte, std::int32_t x)
{
    return byte == '\t' && metrics.tabStop > 0 ? metrics.tabStop - x % metrics.tabStop : metrics.advance[byte];
}

std::uint64_t Word(const char *bytes)
{
    std::uint64_t word;
    // Copied because bytes may have any alignment; the caller makes sure that eight can be read.
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

bool HasByte(std::uint64_t word, unsigned char byte)
{
    // The XOR turns a matching byte into 00, and subtracting 1 from that sets its high bit. A
    // borrow may also mark a byte above a match, but never without a match, so the yes or no is
    // exact.
    const std::uint64_t matches = word ^ (0x0101010101010101u * byte);
    return ((matches - 0x0101010101010101u) & ~matches & kHighBits) != 0;
}

std::int32_t WidestOverhang(const RowMetrics &metrics)
{
    std::int32_t widest = 0;
    for (const std::int32_t overhang : metrics.overhang)
        widest = std::max(widest, overhang);
    return widest;
}

struct Glyph {
    std::int32_t advance;
    std::int32_t overhang;
    std::size_t length;
};

// The glyph of the character that begins at i.
template <bool kUtf8> Glyph GlyphAt(const RowMetrics &metrics, const char *bytes, std::size_t i, std::size_t until)
{
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if constexpr (kUtf8) {
        // D0 96 gives 0x10 << 6 | 0x16, which is U+0416. C0 and C1 are left out, as they could
        // only begin overlong forms.
        if (byte >= 0xC2 && byte < 0xE0 && i + 1 < until && (static_cast<unsigned char>(bytes[i + 1]) & 0xC0) == 0x80) {
            // Two bytes, the commonest beyond ASCII, read here at once.
            const char32_t character = char32_t(byte & 0x1F) << 6 | (static_cast<unsigned char>(bytes[i + 1]) & 0x3F);
            const GlyphWidth &width = metrics.characters->of(character);
            return {width.advance, width.overhang, 2};
        }
        if (byte >= 0x80) {
            const Utf8Character c = DecodeUtf8(bytes + i, until - i);
            if (c.length > 1) {
                const GlyphWidth &width = metrics.characters->of(c.character);
                return {width.advance, width.overhang, c.length};
            }
        }
    }
    // Also reached by a byte that begins no whole character; the length of 1 keeps the callers'
    // loops moving.
    return {metrics.advance[byte], metrics.overhang[byte], 1};
}

// Where the row that begins at `from` ends. Every byte of a long line comes
// through here once, so runs of eight glyphs of one byte, without a tab, that
// surely fit are taken whole.
template <bool kUtf8>
std::size_t RowEnd(const RowMetrics &metrics, std::int32_t widestOverhang, const char *bytes, std::size_t from,
                   std::size_t until)
{
    std::int32_t x = 0;
    std::size_t afterSpace = from;
    std::size_t i = from;
    // Once a run holds a tab or might not fit, the rest of the row goes glyph by glyph. A word
    // with bytes beyond ASCII in UTF-8 leaves this set, so later words are still tried.
    bool roomy = true;
    while (i < until) {
        if (roomy && i + 8 <= until) {
            const std::uint64_t word = Word(bytes + i);
            if (!kUtf8 || (word & kHighBits) == 0) {
                std::int32_t run = 0;
                for (std::size_t j = i; j < i + 8; ++j)
                    run += metrics.advance[static_cast<unsigned char>(bytes[j])];
                // Stricter than the exact test below, since it assumes the widest overhang for the
                // run's end; a run refused here may still fit glyph by glyph.
                roomy = !HasByte(word, '\t') && x + run + widestOverhang <= metrics.width;
                if (roomy) {
                    x += run;
                    if (HasByte(word, ' '))
                        for (std::size_t j = i + 8; j > i; --j)
                            if (bytes[j - 1] == ' ') {
                                afterSpace = j;
                                break;
                            }
                    i += 8;
                    continue;
                }
            }
        }
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (IsSpace(byte)) {
            // Never tested against the width, so spaces hang past it and the next glyph makes the
            // break.
            x += SpaceAdvance(metrics, byte, x);
            afterSpace = ++i;
            continue;
        }
        const Glyph glyph = GlyphAt<kUtf8>(metrics, bytes, i, until);
        // The first glyph is taken however wide it is, or a narrow width would give rows of no
        // bytes. With advances of 64 and a width of 256, "ab cd" breaks at d, which would reach
        // 320, and the next row begins at 3, with c.
        if (x + glyph.advance + glyph.overhang > metrics.width && i > from)
            return afterSpace > from ? afterSpace : i;
        x += glyph.advance;
        i += glyph.length;
    }
    return until;
}

template <bool kUtf8> Row RowFromIn(const RowMetrics &metrics, const char *bytes, std::size_t from, std::size_t until)
{
    const std::size_t next = RowEnd<kUtf8>(metrics, WidestOverhang(metrics), bytes, from, until);
    std::size_t glyphsEnd = next;
    while (glyphsEnd > from && IsSpace(static_cast<unsigned char>(bytes[glyphsEnd - 1])))
        --glyphsEnd;
    std::int32_t x = 0;
    std::int32_t reach = 0;
    for (std::size_t i = from; i < glyphsEnd;) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (IsSpace(byte)) {
            x += SpaceAdvance(metrics, byte, x);
            ++i;
            continue;
        }
        const Glyph glyph = GlyphAt<kUtf8>(metrics, bytes, i, until);
        // The maximum is kept because an earlier glyph's overhang may reach further than the last
        // glyph does.
        reach = std::max(reach, x + glyph.advance + glyph.overhang);
        x += glyph.advance;
        i += glyph.length;
    }
    return {next, reach};
}

template <bool kUtf8>
std::size_t LastRowStartIn(const RowMetrics &metrics, const char *bytes, std::size_t from, std::size_t until)
{
    const std::int32_t widestOverhang = WidestOverhang(metrics);
    for (;;) {
        const std::size_t next = RowEnd<kUtf8>(metrics, widestOverhang, bytes, from, until);
        // Ends because each row takes at least one byte; an empty range returns from at once.
        if (next >= until)
            return from;
        from = next;
    }
}

} // namespace

Row RowFrom(const RowMetrics &metrics, const char *bytes, std::size_t from, std::size_t until)
{
    return metrics.characters ? RowFromIn<true>(metrics, bytes, from, until)
                              : RowFromIn<false>(metrics, bytes, from, until);
}

std::size_t LastRowStart(const RowMetrics &metrics, const char *bytes, std::size_t from, std::size_t until)
{
    return metrics.characters ? LastRowStartIn<true>(metrics, bytes, from, until)
                              : LastRowStartIn<false>(metrics, bytes, from, until);
}
