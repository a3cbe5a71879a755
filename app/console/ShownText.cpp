/*
 * Turns a range of the store into the text shown for it: hex rows, lines with stamps, or plain
 * text. ShownText() picks the form, hex taking precedence, and the helpers read the bytes through
 * the store.
 */
#include "app/console/ShownText.h"

#include "app/console/ConsoleStore.h"
#include "app/console/StoredHexRow.h"
#include "terminal/history/ReadStamps.h"
#include "terminal/text/HexRowText.h"
#include "terminal/text/ReceiveStamp.h"

namespace {

void AddStamp(QString &text, const ReadStamps &stamps, qsizetype offset)
{
    // An offset without a stamp adds nothing, not even the space.
    if (const std::optional<std::int64_t> stamp = stamps.at(std::uint64_t(offset)))
        text += QString::fromStdString(StampText(*stamp)) + QLatin1Char(' ');
}

QString HexText(ConsoleStore &store, ShownAs shown, qsizetype start, qsizetype end)
{
    const auto rowBytes = qsizetype(shown.hexRowBytes);
    QString text;
    // Starts at the beginning of the row that holds start, so whole rows are given: from offset 35
    // with rows of 16, the first row is 32.
    for (qsizetype row = start / rowBytes * rowBytes; row < end; row += rowBytes) {
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        if (shown.stamps)
            AddStamp(text, store.stamps(), row);
        text += QString::fromStdU16String(StoredHexRow(store, row, shown.encoding, shown.hexRowBytes));
    }
    return text;
}

QString StampedLines(ConsoleStore &store, TextEncoding encoding, qsizetype start, qsizetype end)
{
    QString text;
    const qsizetype segments = store.segmentCount();
    qsizetype segment = store.segmentAt(start);
    qsizetype from = start;
    // The line the selection begins in shows its stamp too.
    qsizetype lineSegment = segment;
    // Steps back to the segment that begins the line; segment 0 never continues one, which ends
    // the walk.
    while (store.continuesLine(lineSegment))
        --lineSegment;
    AddStamp(text, store.stamps(), store.segmentStart(lineSegment));
    // With segments at 0, 10 and 20, the second continuing the first, a range of 5 to 30 is copied
    // as 5 to 10, 10 to 20 and 20 to 30. The stamp for offset 0 comes first and the one for 20
    // before the last piece; none is put at 10, inside a line.
    for (++segment; from < end; ++segment) {
        const qsizetype next = segment < segments ? std::min(store.segmentStart(segment), end) : end;
        text += store.copied(from, next - from, encoding);
        from = next;
        if (from < end && !store.continuesLine(segment))
            AddStamp(text, store.stamps(), from);
    }
    return text;
}

} // namespace

QString ShownText(ConsoleStore &store, ShownAs shown, qsizetype start, qsizetype length)
{
    if (length <= 0)
        return QString();
    if (shown.hex)
        return HexText(store, shown, start, start + length);
    if (shown.stamps)
        return StampedLines(store, shown.encoding, start, start + length);
    return store.copied(start, length, shown.encoding);
}
