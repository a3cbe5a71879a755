/*
 * Keeps a terminal screen together with what is needed to show it: cell metrics, scroll position
 * and selection. Bytes pass through the feeder into the screen, and shownRow then gives one line
 * at a time with the cursor and selection columns added. Lines count from the oldest scrollback
 * line, and scrolling, hit testing and selection share that numbering. The top line is worked out
 * against the current line count whenever it is asked for, so a view that follows the end keeps
 * doing so as output arrives.
 */
#include "app/console/TerminalView.h"

#include "app/console/ConsoleStore.h"
#include "app/console/HexRows.h"
#include "terminal/screen/CellMarks.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

TerminalView::TerminalView(TextEncoding encoding) : screen_(kMinRows, kMinCols), feeder_(screen_), encoding_(encoding)
{
}

void TerminalView::feed(const char *bytes, std::size_t count, TextEncoding encoding)
{
    feeder_.feed(bytes, count, encoding);
}

void TerminalView::replay(ConsoleStore &store)
{
    constexpr qsizetype kChunk = qsizetype(256) << 10;
    const qsizetype end = store.size();
    for (qsizetype at = std::max<qsizetype>(0, end - kReplayBytes); at < end;) {
        // The program's own text reads as code page 1251 whatever the encoding.
        const bool own = at < store.ownTextEnd();
        // A chunk stops at ownTextEnd, so none mixes two encodings: from 0, with own text up to
        // 1000 and an end of 5000, the chunks are 1000 and 4000 bytes.
        const qsizetype size = std::min(kChunk, (own ? store.ownTextEnd() : end) - at);
        const QByteArrayView bytes = store.range(at, size);
        feed(bytes.data(), std::size_t(bytes.size()), own ? TextEncoding::Cp1251 : encoding_);
        at += size;
    }
    // Replies raised by queries in the replayed bytes are taken and dropped, so they don't wait
    // there for the next taker.
    screen().takeReplies();
}

void TerminalView::setFont(const QFont &paneFont)
{
    const QFont font = HexRows::FontFor(paneFont);
    if (font == font_)
        return;
    font_ = font;
    const QFontMetricsF metrics(font_);
    // The floors of 1 here and below keep fit and cellAt from dividing by zero.
    cellWidth_ = std::max<qreal>(1, metrics.horizontalAdvance(QLatin1Char('0')));
    rowHeight_ = std::max(1, int(std::ceil(metrics.lineSpacing())));
}

void TerminalView::fit(QSize area)
{
    const int cols = std::max(kMinCols, int(qreal(area.width()) / cellWidth_));
    const int rows = std::max(kMinRows, area.height() / rowHeight_);
    screen().resize(rows, cols);
}

int TerminalView::rowsWidth() const
{
    return int(std::ceil(cellWidth_ * screen().cols()));
}

std::size_t TerminalView::endTop(int viewRows) const
{
    const std::size_t lines = screen().lineCount();
    // 100 lines in 24 rows give 76; with fewer lines than rows the min makes it 0 instead of
    // wrapping the unsigned difference.
    return lines - std::min(lines, std::size_t(std::max(viewRows, 1)));
}

std::size_t TerminalView::topLine(int viewRows) const
{
    return followsEnd_ ? endTop(viewRows) : std::min(top_, endTop(viewRows));
}

void TerminalView::scrollTo(std::size_t top, int viewRows)
{
    top_ = std::min(top, endTop(viewRows));
    // Reaching the end by scrolling resumes following: with 100 lines and 24 rows, 76 follows and
    // 75 stays put.
    followsEnd_ = top_ == endTop(viewRows);
}

void TerminalView::scrollBy(qsizetype lines, int viewRows)
{
    // Signed, so a step above the first line goes negative and is clamped to 0 rather than
    // wrapping.
    const auto top = qsizetype(topLine(viewRows)) + lines;
    scrollTo(std::size_t(std::max<qsizetype>(0, top)), viewRows);
}

LinePosition TerminalView::cellAt(QPoint point, std::size_t top) const
{
    // Plain division rounds towards zero and would put y = -1 in row 0. With 20-pixel rows, -1 to
    // -20 give row -1 and -21 gives -2.
    const qsizetype row = point.y() < 0 ? -1 - (-point.y() - 1) / rowHeight_ : point.y() / rowHeight_;
    const TerminalScreen &screen = this->screen();
    const qsizetype line = std::clamp<qsizetype>(qsizetype(top) + row, 0, qsizetype(screen.lineCount()) - 1);
    // Rounds to the nearest boundary between cells, so the column may equal cols(), just past the
    // last cell.
    const int col = std::clamp(int(std::lround(qreal(point.x()) / cellWidth_)), 0, screen.cols());
    return {std::size_t(line), col};
}

void TerminalView::beginSelection(LinePosition at)
{
    anchor_ = caret_ = at;
}

void TerminalView::extendSelection(LinePosition to)
{
    caret_ = to;
}

void TerminalView::selectAll()
{
    anchor_ = {0, 0};
    caret_ = {screen().lineCount() - 1, screen().cols()};
}

bool TerminalView::hasSelection() const
{
    return anchor_.line != caret_.line || anchor_.col != caret_.col;
}

std::pair<LinePosition, LinePosition> TerminalView::selection() const
{
    const bool forward = anchor_.line < caret_.line || (anchor_.line == caret_.line && anchor_.col <= caret_.col);
    return forward ? std::make_pair(anchor_, caret_) : std::make_pair(caret_, anchor_);
}

bool operator==(const ShownRow &a, const ShownRow &b)
{
    const auto sameCell = [&](const ScreenCell &x, const ScreenCell &y) {
        return x.character == y.character && x.pen == y.pen && CellMarks(a, x) == CellMarks(b, y);
    };
    return a.cursorCol == b.cursorCol && a.selectedFrom == b.selectedFrom && a.selectedTo == b.selectedTo &&
           std::equal(a.cells.begin(), a.cells.end(), b.cells.begin(), b.cells.end(), sameCell);
}

ShownRow TerminalView::shownRow(std::size_t line) const
{
    ShownRow shown;
    const TerminalScreen &screen = this->screen();
    if (line >= screen.lineCount())
        return shown;
    const int cols = screen.cols();
    // Only the base part is assigned; the cursor and selection fields keep their defaults.
    static_cast<ScreenRow &>(shown) = screen.line(line);
    shown.cells.resize(std::size_t(cols));
    if (screen.cursorVisible() && line == screen.scrollbackCount() + std::size_t(screen.cursor().row))
        shown.cursorCol = screen.cursor().col;
    const auto [from, to] = selection();
    if (hasSelection() && line >= from.line && line <= to.line) {
        // The end column is exclusive. Stored columns may exceed the width after a resize: from
        // column 100 on an 80-column screen the range becomes 80 to 80, which is reset to 0, 0
        // like any other empty one.
        shown.selectedFrom = line == from.line ? std::min(from.col, cols) : 0;
        shown.selectedTo = line == to.line ? std::min(to.col, cols) : cols;
        if (shown.selectedFrom >= shown.selectedTo)
            shown.selectedFrom = shown.selectedTo = 0;
    }
    return shown;
}

std::string TerminalView::selectedText() const
{
    if (!hasSelection())
        return {};
    const auto [from, to] = selection();
    return LinesText(screen(), from, to);
}

void TerminalView::clear()
{
    screen().clear();
    dropSelection();
    followsEnd_ = true;
}
