/*
 * Lays out and draws the store's bytes as hex rows, keeping finished layouts in layouts_ by row
 * number. configure() picks the font and the bytes per row, on which all row arithmetic depends;
 * at() builds or reuses a layout, and offsetAt() and draw() work from it. A change of font, row
 * width or encoding empties the cache, while newly arrived bytes are noticed by at() itself.
 */
#include "app/console/HexRows.h"

#include "app/console/ConsoleStore.h"
#include "app/console/StoredHexRow.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextOption>

#include <algorithm>

namespace {

// A few views' worth.
constexpr std::size_t kRowBudget = 512;

} // namespace

HexRows::HexRows(ConsoleStore &store) : store_(store)
{
    configure(QFont(), 0);
}

QFont HexRows::FontFor(const QFont &paneFont)
{
    QFont font = paneFont;
    font.setFamilies({QStringLiteral("monospace")});
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
    return font;
}

// Returns whether the font or row width changed, in which case row numbers and layouts the caller
// holds may no longer apply. The fit depends on the store's size as well as the width, so growth
// of the store can change the answer.
bool HexRows::configure(const QFont &paneFont, int width)
{
    const QFont font = FontFor(paneFont);
    bool changed = false;
    if (font != font_) {
        font_ = font;
        rowHeight_ = std::max(1, QFontMetrics(font_).lineSpacing());
        cell_ = QFontMetricsF(font_).horizontalAdvance(QLatin1Char('0'));
        changed = true;
    }
    // The widest row that fits, the last row having the most digits in its
    // offset; where none does, rows of 16 all the same, scrolled across.
    const auto fits = [&](std::size_t bytes) {
        // Offset at which the last row starts: 100 bytes in rows of 16 give 99 / 16 * 16 = 96. An
        // empty store gives 0.
        const qsizetype lastRow = std::max<qsizetype>(0, store_.size() - 1) / qsizetype(bytes) * qsizetype(bytes);
        return cell_ * qreal(HexColumnsAt(std::uint64_t(lastRow), bytes).glyph(bytes)) <= qreal(width);
    };
    std::size_t rowBytes = kHexRowBytes;
    // The first narrower size that fits is kept, because fits(rowBytes) then holds for the rest.
    // The sizes must therefore be listed widest first.
    for (const std::size_t narrower : kNarrowHexRowBytes)
        if (!fits(rowBytes) && fits(narrower))
            rowBytes = narrower;
    if (rowBytes != rowBytes_) {
        rowBytes_ = rowBytes;
        changed = true;
    }
    if (changed)
        layouts_.clear();
    return changed;
}

void HexRows::setEncoding(TextEncoding encoding)
{
    if (encoding == encoding_)
        return;
    encoding_ = encoding;
    layouts_.clear();
}

qsizetype HexRows::rowCount() const
{
    // Rounds up, so 100 bytes in rows of 16 make 7 rows. An empty store still has one row.
    return std::max<qsizetype>(1, (store_.size() + qsizetype(rowBytes_) - 1) / qsizetype(rowBytes_));
}

std::size_t HexRows::bytesIn(qsizetype row) const
{
    const qsizetype start = row * qsizetype(rowBytes_);
    return std::size_t(std::clamp<qsizetype>(store_.size() - start, 0, qsizetype(rowBytes_)));
}

// The reference stays good until the row's layout is rebuilt, trimmed or cleared, so it should not
// be kept across calls that may do so.
const QTextLayout &HexRows::at(qsizetype row)
{
    const qsizetype start = row * qsizetype(rowBytes_);
    // Counts the stored bytes that can affect this row. In UTF-8 that is up to 3 past its end, so
    // a row of 16 has a reach growing to 19 as data arrives; an unchanged reach means the cached
    // layout still holds.
    const qsizetype reach = StoredHexRowReach(store_, start, encoding_, rowBytes_);
    Laid &laid = layouts_[row];
    if (laid.layout && laid.reach == reach)
        return *laid.layout;

    const QString text = QString::fromStdU16String(StoredHexRow(store_, start, encoding_, rowBytes_));
    laid.reach = reach;
    // Most bytes after a full row leave it as it was.
    if (laid.layout && laid.layout->text() == text)
        return *laid.layout;
    laid.layout = std::make_unique<QTextLayout>(text, font_);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::LeftToRight);
    laid.layout->setTextOption(option);
    laid.layout->setCacheEnabled(true);
    laid.layout->beginLayout();
    QTextLine line = laid.layout->createLine();
    if (line.isValid())
        line.setPosition(QPointF(0, 0));
    laid.layout->endLayout();
    return *laid.layout;
}

qsizetype HexRows::offsetAt(qsizetype row, qreal x)
{
    const QTextLayout &layout = at(row);
    const qsizetype start = row * qsizetype(rowBytes_);
    if (layout.lineCount() == 0)
        return start;
    const auto column = std::size_t(std::max(0, layout.lineAt(0).xToCursor(x)));
    // bytesIn(row) limits the answer to bytes the row really has, which matters in a short last
    // row.
    return start + qsizetype(HexColumnsAt(std::uint64_t(start), rowBytes_).byteAt(column, bytesIn(row)));
}

void HexRows::draw(QPainter &painter, qsizetype row, QPointF origin, qsizetype selectedFrom, qsizetype selectedTo,
                   const QTextCharFormat &selected, const QRect &area)
{
    const QTextLayout &layout = at(row);
    const qsizetype start = row * qsizetype(rowBytes_);
    const auto count = qsizetype(bytesIn(row));
    // The selection is given in store offsets; clamping cuts it to this row, and a selection lying
    // elsewhere leaves from equal to to.
    const auto from = std::size_t(std::clamp<qsizetype>(selectedFrom - start, 0, count));
    const auto to = std::size_t(std::clamp<qsizetype>(selectedTo - start, 0, count));
    QList<QTextLayout::FormatRange> selections;
    if (to > from) {
        const HexColumns columns = HexColumnsAt(std::uint64_t(start), rowBytes_);
        // One selection is marked twice, over the hex digits and over the glyphs. For bytes 2 to 4
        // the hex part runs from the digits of byte 2 through both digits of byte 4, without the
        // gap after them.
        selections.append({int(columns.hex(from)), int(columns.hex(to - 1) + 2 - columns.hex(from)), selected});
        selections.append({int(columns.glyph(from)), int(to - from), selected});
    }
    layout.draw(&painter, origin, selections, area);
}

void HexRows::trim(qsizetype first, qsizetype last)
{
    // Nothing is dropped until more than 512 layouts are held; then all rows outside first to last
    // go at once.
    if (layouts_.size() <= kRowBudget)
        return;
    for (auto it = layouts_.begin(); it != layouts_.end();)
        it = it->first >= first && it->first <= last ? std::next(it) : layouts_.erase(it);
}
