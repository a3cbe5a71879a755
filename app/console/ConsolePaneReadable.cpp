#include "app/console/ConsolePane.h"

#include "app/console/ConsoleRows.h"
#include "app/console/StoredHexRow.h"
#include "app/console/TerminalView.h"
#include "terminal/text/ReceiveStamp.h"

#include <algorithm>

// What screen readers read of the pane: the rows in view and a view's worth
// above and below, each as copy gives it, with its stamp while stamps show.
// A hex row is read and selected whole, as copy takes it.

namespace {

std::size_t Utf16Size(const QString &text)
{
    return std::size_t(text.size());
}

} // namespace

ReadableWindow ConsolePane::readableWindow()
{
    if (terminal_)
        return terminalReadableWindow();
    const qsizetype viewRows = visibleRows();
    qsizetype above = 0;
    RowPosition at = rows_->moved(topRow(), -viewRows, &above);
    ReadableWindow window;
    for (qsizetype row = -above; row < 3 * viewRows; ++row) {
        const qsizetype start = rows_->offsetOf(at);
        qsizetype beyond = 0;
        const RowPosition next = rows_->moved(at, 1, &beyond);
        const qsizetype end = beyond > 0 ? store_.size() : rows_->offsetOf(next);
        window.rowStarts.push_back(window.text.size());
        window.rowKeys.push_back(start);
        window.text += readableRow(at, start, end, beyond > 0).toStdU16String();
        if (beyond > 0)
            break;
        at = next;
    }
    const auto toWindow = [&](qsizetype offset, bool end) { return readableOffset(window, offset, end); };
    if (!selection_.isEmpty()) {
        window.selectionStart = toWindow(selectionStart(), false);
        window.selectionEnd = toWindow(selectionStart() + selectionLength(), true);
    }
    const bool caretEnds = !selection_.isEmpty() && selection_.caret() == selection_.end();
    window.caret = caretEnds ? window.selectionEnd : toWindow(caretPosition(), false);
    return window;
}

// The terminal view is read as its rows in view, each keyed by its line's
// place in the scrollback, with the caret at the cursor.
ReadableWindow ConsolePane::terminalReadableWindow()
{
    const int rows = terminalRows();
    const VisibleText shown = visibleTerminalText();
    const auto top = std::int64_t(terminal_->topLine(rows));
    ReadableWindow window;
    const QString text = QString::fromStdString(shown.text);
    qsizetype start = 0;
    for (int row = 0; start < text.size(); ++row) {
        const qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        const qsizetype next = end < 0 ? text.size() : end + 1;
        window.rowStarts.push_back(std::size_t(start));
        window.rowKeys.push_back(top + row);
        start = next;
    }
    if (shown.cursorRow >= 0)
        window.caret = std::size_t(QString::fromUtf8(shown.text.data(), qsizetype(shown.cursorAt)).size());
    window.text = text.toStdU16String();
    return window;
}

void ConsolePane::selectReadable(const ReadableWindow &window, std::size_t start, std::size_t end)
{
    const qsizetype from = readableByte(window, std::min(start, end), false);
    const qsizetype to = readableByte(window, std::max(start, end), start != end);
    setSelection(from, to - from);
}

QString ConsolePane::readableRow(RowPosition at, qsizetype start, qsizetype end, bool last)
{
    QString text;
    const std::optional<qsizetype> lineStart = rows_->firstByteOf(at);
    if (options_.timestamps && lineStart)
        if (const std::optional<std::int64_t> stamp = store_.stamps().at(std::uint64_t(*lineStart)))
            text = QString::fromStdString(StampText(*stamp)) + QLatin1Char(' ');
    if (!rows_->showsHex())
        return text + store_.copied(start, end - start, options_.encoding);
    if (start < store_.size())
        text += QString::fromStdU16String(StoredHexRow(store_, start, options_.encoding, rows_->hexRowBytes()));
    return last ? text : text + QLatin1Char('\n');
}

// In the window, where the byte at offset is read. In the hex view, a row's
// start; or, when end says the offset ends a span, the end of the last row
// holding a byte before it, without its "\n".
std::size_t ConsolePane::readableOffset(const ReadableWindow &window, qsizetype offset, bool end)
{
    const auto &keys = window.rowKeys;
    if (keys.empty() || offset < keys.front())
        return 0;
    const auto row = std::size_t(std::upper_bound(keys.begin(), keys.end(), offset) - keys.begin() - 1);
    const auto rowEndAt = [&](std::size_t r) {
        return r + 1 < keys.size() ? window.rowStarts[r + 1] : window.text.size();
    };
    const std::size_t rowStart = window.rowStarts[row];
    const std::size_t rowEnd = rowEndAt(row);
    if (rows_->showsHex()) {
        if (!end || (offset == keys[row] && row == 0))
            return rowStart;
        const std::size_t last = rowEndAt(offset > keys[row] ? row : row - 1);
        return last > 0 && window.text[last - 1] == u'\n' ? last - 1 : last;
    }
    const qsizetype rowBytes = rowByteEnd(keys[row]) - keys[row];
    const std::size_t stamp = (rowEnd - rowStart) - Utf16Size(store_.copied(keys[row], rowBytes, options_.encoding));
    const qsizetype into = std::min(offset - keys[row], rowBytes);
    return std::min(rowEnd, rowStart + stamp + Utf16Size(store_.copied(keys[row], into, options_.encoding)));
}

// The byte read at a place in the window: the first of its character, or of
// its hex row; the end of the row when end says the place ends a span in it.
qsizetype ConsolePane::readableByte(const ReadableWindow &window, std::size_t place, bool end)
{
    const auto &starts = window.rowStarts;
    if (starts.empty())
        return 0;
    const auto row = std::size_t(std::upper_bound(starts.begin(), starts.end(), place) - starts.begin() - 1);
    const qsizetype first = qsizetype(window.rowKeys[row]);
    const qsizetype last = rowByteEnd(first);
    if (rows_->showsHex())
        return end && place > starts[row] ? last : first;
    const std::size_t rowEnd = row + 1 < starts.size() ? starts[row + 1] : window.text.size();
    const std::size_t stamp = (rowEnd - starts[row]) - Utf16Size(store_.copied(first, last - first, options_.encoding));
    const std::size_t into = place - std::min(place, starts[row] + stamp);
    // The fewest bytes that copy to at least that many characters.
    qsizetype low = first;
    qsizetype high = last;
    while (low < high) {
        const qsizetype middle = low + (high - low) / 2;
        if (Utf16Size(store_.copied(first, middle - first, options_.encoding)) < into)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

qsizetype ConsolePane::rowByteEnd(qsizetype rowStart)
{
    qsizetype beyond = 0;
    const RowPosition next = rows_->moved(rows_->rowAt(rowStart), 1, &beyond);
    return beyond > 0 ? store_.size() : rows_->offsetOf(next);
}
