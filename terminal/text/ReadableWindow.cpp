/*
 * Finds the unit of text around an offset, such as a word or a row, and works out what changed
 * between two states of a text window. All offsets count UTF-16 units, and a span's end is
 * exclusive. Comparing first uses the row keys to see how much scrolled off the top, then narrows
 * the rest to one replaced stretch.
 */
#include "terminal/text/ReadableWindow.h"

#include <algorithm>

namespace {

bool IsSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\u00A0' || c == u'\u3000';
}

bool IsHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c < 0xDC00;
}

bool IsLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c < 0xE000;
}

TextSpan CharacterAt(std::u16string_view text, std::size_t offset)
{
    // An offset on the second half of a surrogate pair moves to the first, so a pair is never
    // split.
    if (offset > 0 && IsLowSurrogate(text[offset]) && IsHighSurrogate(text[offset - 1]))
        --offset;
    std::size_t end = offset + 1;
    if (end < text.size() && IsHighSurrogate(text[offset]) && IsLowSurrogate(text[end]))
        ++end;
    return {offset, end};
}

// A word runs from the first of its letters to the next word's first.
TextSpan WordAt(std::u16string_view text, std::size_t offset)
{
    // Spaces after a word belong to it: in "ab  cd", offset 3 gives {0, 4}.
    const auto wordBegins = [&](std::size_t at) { return !IsSpace(text[at]) && (at == 0 || IsSpace(text[at - 1])); };
    std::size_t start = offset;
    while (start > 0 && !wordBegins(start))
        --start;
    std::size_t end = offset + 1;
    while (end < text.size() && !wordBegins(end))
        ++end;
    return {start, end};
}

TextSpan RowAt(const ReadableWindow &window, std::size_t offset)
{
    const auto &starts = window.rowStarts;
    // The first row that starts after offset; the one before it holds offset. With starts 0, 5 and
    // 9, offset 5 gives {5, 9}.
    const auto next = std::upper_bound(starts.begin(), starts.end(), offset);
    const std::size_t start = next == starts.begin() ? 0 : *(next - 1);
    return {start, next == starts.end() ? window.text.size() : *next};
}

TextSpan ParagraphAt(std::u16string_view text, std::size_t offset)
{
    // A line feed belongs to the paragraph it ends, so the search back begins before offset: in
    // "a\nb", offset 1 gives {0, 2}.
    const std::size_t before = offset == 0 ? std::u16string_view::npos : text.rfind(u'\n', offset - 1);
    const std::size_t after = text.find(u'\n', offset);
    return {before == std::u16string_view::npos ? 0 : before + 1,
            after == std::u16string_view::npos ? text.size() : after + 1};
}

std::size_t CommonPrefix(std::u16string_view a, std::u16string_view b)
{
    return std::size_t(std::mismatch(a.begin(), a.begin() + std::min(a.size(), b.size()), b.begin()).first - a.begin());
}

std::size_t CommonSuffix(std::u16string_view a, std::u16string_view b, std::size_t most)
{
    std::size_t n = 0;
    while (n < most && a[a.size() - 1 - n] == b[b.size() - 1 - n])
        ++n;
    return n;
}

} // namespace

TextSpan TextUnitAt(const ReadableWindow &window, std::size_t offset, TextUnit unit)
{
    const std::u16string_view text = window.text;
    if (text.empty())
        return {};
    // The helpers read text[offset], so an offset at or past the end moves to the last unit. Empty
    // text has returned already, as its size minus one would wrap round.
    offset = std::min(offset, text.size() - 1);
    switch (unit) {
    case TextUnit::Character:
        return CharacterAt(text, offset);
    case TextUnit::Word:
        return WordAt(text, offset);
    case TextUnit::Line:
        return RowAt(window, offset);
    case TextUnit::Paragraph:
        return ParagraphAt(text, offset);
    case TextUnit::Whole:
        break;
    }
    return {0, text.size()};
}

WindowChange ChangeBetween(const ReadableWindow &before, const ReadableWindow &after)
{
    WindowChange change;
    if (!after.rowKeys.empty()) {
        const auto &keys = before.rowKeys;
        // If the new first row is found further down in the old window, the rows above it have
        // scrolled off. If it is not found, nothing counts as dropped and the texts are compared
        // whole.
        const auto same = std::find(keys.begin(), keys.end(), after.rowKeys.front());
        if (same != keys.end() && same != keys.begin())
            change.dropped = before.rowStarts[std::size_t(same - keys.begin())];
    }
    const std::u16string_view left = std::u16string_view(before.text).substr(change.dropped);
    const std::u16string_view now = after.text;
    change.position = CommonPrefix(left, now);
    // The suffix may not reach into the prefix, or units would be counted twice: "aa" to "aaa" has
    // prefix 2 and suffix 0, so one unit is inserted at 2.
    const std::size_t suffix = CommonSuffix(left, now, std::min(left.size(), now.size()) - change.position);
    change.removed = left.size() - change.position - suffix;
    change.inserted = now.size() - change.position - suffix;
    return change;
}
