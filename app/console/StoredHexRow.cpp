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

std::u16string StoredHexRow(ConsoleStore &store, qsizetype start, TextEncoding encoding, std::size_t rowBytes)
{
    const qsizetype count = std::clamp<qsizetype>(store.size() - start, 0, qsizetype(rowBytes));
    if (count == 0)
        return {};
    const qsizetype before = std::min(start, ContextOf(encoding));
    const qsizetype reach = StoredHexRowReach(store, start, encoding, rowBytes);
    const QByteArrayView held = store.range(start - before, before + reach);
    std::array<char32_t, kHexRowBytes> glyphs{};
    // The program's own text in code page 1251; what follows in the encoding,
    // its characters read without the bytes of that text.
    const qsizetype own = std::clamp<qsizetype>(store.ownTextEnd() - start, 0, count);
    ToByteGlyphs(TextEncoding::Cp1251, held.data() + before, std::size_t(own), 0, std::size_t(own), glyphs.data());
    const qsizetype skip = std::max<qsizetype>(0, store.ownTextEnd() - (start - before));
    ToByteGlyphs(encoding, held.data() + skip, std::size_t(held.size() - skip), std::size_t(before + own - skip),
                 std::size_t(before + count - skip), glyphs.data() + own);
    return HexRowText(std::uint64_t(start), held.data() + before, std::size_t(count), glyphs.data(), rowBytes);
}

qsizetype StoredHexRowReach(const ConsoleStore &store, qsizetype start, TextEncoding encoding, std::size_t rowBytes)
{
    return std::clamp<qsizetype>(store.size() - start, 0, qsizetype(rowBytes) + ContextOf(encoding));
}
