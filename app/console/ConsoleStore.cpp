/*
 * Holds the console's bytes beside an index of segments and a set of stamps, which clear() empties
 * together. append() gives the same bytes to bytes_ and index_, so offsets in one are valid in the
 * other. Offsets below ownTextEnd_ are read as code page 1251 and later ones in the encoding the
 * caller passes; wordAround, wholeCharacters and copied all respect that border.
 */
#include "app/console/ConsoleStore.h"

#include "app/console/HistoryNotices.h"
#include "terminal/text/EncodedText.h"

#include <algorithm>
#include <cstring>

namespace {

// Read back a piece at a time, so a comparison or a word costs what it reads.
constexpr qsizetype kPiece = 64 * 1024;

} // namespace

QByteArray ConsoleStore::bytes() const
{
    QByteArray all(size(), Qt::Uninitialized);
    bytes_.read(0, bytes_.size(), all.data());
    return all;
}

QByteArrayView ConsoleStore::range(qsizetype start, qsizetype length)
{
    return QByteArrayView(bytes_.range(static_cast<std::size_t>(start), static_cast<std::size_t>(length)), length);
}

bool ConsoleStore::holds(QByteArrayView bytes) const
{
    // Equal sizes are required first, so the comparison below cannot run past the end of the
    // caller's bytes. Two empty contents compare equal.
    if (bytes.size() != size())
        return false;
    QByteArray piece(std::min(kPiece, size()), Qt::Uninitialized);
    for (qsizetype at = 0; at < size(); at += kPiece) {
        const qsizetype length = std::min(kPiece, size() - at);
        bytes_.read(static_cast<std::size_t>(at), static_cast<std::size_t>(length), piece.data());
        if (std::memcmp(piece.constData(), bytes.data() + at, static_cast<std::size_t>(length)) != 0)
            return false;
    }
    return true;
}

std::pair<qsizetype, qsizetype> ConsoleStore::wordAround(qsizetype offset, TextEncoding encoding) const
{
    // A word never crosses ownTextEnd_: the search is confined to the side the offset lies on,
    // since the two sides use different encodings.
    const bool own = offset < ownTextEnd_;
    const qsizetype floor = own ? 0 : ownTextEnd_;
    const qsizetype ceiling = own ? ownTextEnd_ : size();
    // A word longer than the piece read is read again in a wider one.
    for (qsizetype reach = kPiece;; reach *= 2) {
        // With the first reach of 65536 and an offset of 100000, the piece runs from 34464 to
        // 165536, or less where floor or ceiling comes sooner.
        const qsizetype from = std::max(floor, offset - reach);
        const qsizetype to = std::min(ceiling, offset + reach);
        QByteArray piece(to - from, Qt::Uninitialized);
        bytes_.read(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from), piece.data());
        const auto [start, end] =
            WordAround(own ? TextEncoding::Cp1251 : encoding, piece.constData(), static_cast<std::size_t>(piece.size()),
                       static_cast<std::size_t>(std::clamp<qsizetype>(offset - from, 0, to - from)));
        // A word touching the edge of the piece may go on beyond it, unless that edge is the floor
        // or ceiling. The loop ends at the latest when the piece spans both limits.
        const bool whole = (from == floor || start > 0) && (to == ceiling || end < std::size_t(to - from));
        if (whole)
            return {from + qsizetype(start), from + qsizetype(end)};
    }
}

// Widens a range outwards so that it does not cut a UTF-8 character. If a three-byte character
// lies at 10 to 12 and the range is 11 to 12, the result is 10 to 13. Other encodings and empty
// ranges come back unchanged.
std::pair<qsizetype, qsizetype> ConsoleStore::wholeCharacters(qsizetype start, qsizetype end,
                                                              TextEncoding encoding) const
{
    if (encoding != TextEncoding::Utf8 || start >= end)
        return {start, end};
    // A character is at most four bytes: the three either side of an end decide
    // it. The program's own text is single bytes.
    const auto widened = [&](qsizetype from, qsizetype to) {
        if (from < ownTextEnd_)
            return std::pair<qsizetype, qsizetype>(from, to);
        const qsizetype low = std::max(ownTextEnd_, from - 3);
        const qsizetype high = std::min(size(), to + 3);
        QByteArray piece(high - low, Qt::Uninitialized);
        bytes_.read(static_cast<std::size_t>(low), static_cast<std::size_t>(high - low), piece.data());
        const auto [first, last] =
            WholeCharacters(encoding, piece.constData(), static_cast<std::size_t>(piece.size()),
                            static_cast<std::size_t>(from - low), static_cast<std::size_t>(to - low));
        return std::pair<qsizetype, qsizetype>(low + qsizetype(first), low + qsizetype(last));
    };
    // The two ends are settled separately, from the first and the last byte, so a long range costs
    // two small reads.
    return {widened(start, start + 1).first, widened(end - 1, end).second};
}

void ConsoleStore::append(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    bytes_.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    index_.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // The notice is given once per store: clear() does not reset toldInMemory_, so replacing the
    // contents does not bring it back.
    if ((bytes_.inMemory() || index_.inMemory() || stamps_.inMemory()) && !toldInMemory_) {
        toldInMemory_ = true;
        TellHistoryInMemory();
    }
}

void ConsoleStore::replace(const QByteArray &bytes)
{
    clear();
    append(bytes);
}

void ConsoleStore::clear()
{
    // The border must go back to 0 with the bytes, or bytes appended afterwards would be read as
    // code page 1251 up to the old border.
    ownTextEnd_ = 0;
    bytes_.clear();
    index_.clear();
    stamps_.clear();
}

qsizetype ConsoleStore::segmentStart(qsizetype segment) const
{
    return static_cast<qsizetype>(index_.segmentStart(static_cast<std::size_t>(segment)));
}

qsizetype ConsoleStore::segmentAt(qsizetype offset) const
{
    // A negative offset counts as 0; cast to size_t as it is, it would become a huge one.
    return static_cast<qsizetype>(index_.segmentAt(static_cast<std::size_t>(std::max<qsizetype>(offset, 0))));
}

qsizetype ConsoleStore::textEnd(qsizetype segment) const
{
    return static_cast<qsizetype>(index_.textEnd(static_cast<std::size_t>(segment)));
}

bool ConsoleStore::continuesLine(qsizetype segment) const
{
    // A segment continues the line when the one before it ended without a line break. Segment 0
    // has none before it and so begins a line.
    return segment > 0 && index_.breakLength(static_cast<std::size_t>(segment - 1)) == 0;
}

QString ConsoleStore::copied(qsizetype start, qsizetype length, TextEncoding encoding) const
{
    QByteArray bytes(length, Qt::Uninitialized);
    bytes_.read(static_cast<std::size_t>(start), static_cast<std::size_t>(length), bytes.data());
    // Room for one UTF-16 unit per byte, which the two conversions together must not exceed; the
    // unused tail is cut off below.
    QString text(length, Qt::Uninitialized);
    auto *out = reinterpret_cast<char16_t *>(text.data());
    // With ownTextEnd_ at 10, a start of 6 and a length of 10, the first 4 bytes are converted as
    // code page 1251 and the other 6 in the given encoding.
    const auto own = static_cast<std::size_t>(std::clamp<qsizetype>(ownTextEnd_ - start, 0, length));
    std::size_t written = ToCopiedText(TextEncoding::Cp1251, bytes.constData(), own, out);
    written += ToCopiedText(encoding, bytes.constData() + own, static_cast<std::size_t>(length) - own, out + written);
    text.truncate(static_cast<qsizetype>(written));
    return text;
}
