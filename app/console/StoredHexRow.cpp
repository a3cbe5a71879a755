#include "app/console/StoredHexRow.h"

#include "app/console/ConsoleStore.h"
#include "terminal/text/EncodedText.h"
#include "terminal/text/HexRowText.h"

#include <algorithm>
#include <array>

namespace {

// Bytes either side of a row that a UTF-8 character in it may reach into.
constexpr qsizetype kContext = 3;

qsizetype ContextOf(TextEncoding encoding)
{
    return encoding == TextEncoding::Utf8 ? kContext : 0;
}

} // namespace

std::u16string StoredHexRow(ConsoleStore &store, qsizetype start, TextEncoding encoding)
{
    const qsizetype count = std::clamp<qsizetype>(store.size() - start, 0, qsizetype(kHexRowBytes));
    if (count == 0)
        return {};
    const qsizetype before = std::min(start, ContextOf(encoding));
    const qsizetype reach = StoredHexRowReach(store, start, encoding);
    const QByteArrayView held = store.range(start - before, before + reach);
    std::array<char32_t, kHexRowBytes> glyphs{};
    ToByteGlyphs(encoding, held.data(), std::size_t(held.size()), std::size_t(before), std::size_t(before + count),
                 glyphs.data());
    return HexRowText(std::uint64_t(start), held.data() + before, std::size_t(count), glyphs.data());
}

qsizetype StoredHexRowReach(const ConsoleStore &store, qsizetype start, TextEncoding encoding)
{
    return std::clamp<qsizetype>(store.size() - start, 0, qsizetype(kHexRowBytes) + ContextOf(encoding));
}
