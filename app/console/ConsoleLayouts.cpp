#include "app/console/ConsoleLayouts.h"

#include "app/console/ConsoleStore.h"
#include "terminal/text/CodePages.h"
#include "terminal/text/EncodedText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextOption>

#include <algorithm>

namespace {

// Several views' worth, even of long segments at a small font; a laid-out
// character costs some tens of bytes.
constexpr qsizetype kCharacterBudget = 64 * 1024;

GlyphWidth MeasuredWidth(const QFontMetricsF &metrics, char32_t glyph)
{
    if (glyph >= 0x10000)
        return {qRound(metrics.horizontalAdvance(QString::fromUcs4(&glyph, 1)) * 64), 0};
    const QChar unit(static_cast<char16_t>(glyph));
    return {qRound(metrics.horizontalAdvance(unit) * 64), std::max(0, -qRound(metrics.rightBearing(unit) * 64))};
}

// The byte offset of a glyph's character, or of the text's end.
qsizetype ByteAt(const std::vector<std::uint32_t> &byteOf, int glyph)
{
    return byteOf.empty() ? glyph : qsizetype(byteOf[std::size_t(glyph)]);
}

// The first glyph of the character that holds the byte.
int GlyphHolding(const std::vector<std::uint32_t> &byteOf, qsizetype byte)
{
    if (byteOf.empty())
        return int(byte);
    const auto holding = std::upper_bound(byteOf.begin(), byteOf.end(), std::uint32_t(byte)) - 1;
    return int(std::lower_bound(byteOf.begin(), byteOf.end(), *holding) - byteOf.begin());
}

// How many glyphs the characters that begin before the byte take.
int GlyphsBefore(const std::vector<std::uint32_t> &byteOf, qsizetype byte)
{
    if (byteOf.empty())
        return int(byte);
    return int(std::lower_bound(byteOf.begin(), byteOf.end(), std::uint32_t(byte)) - byteOf.begin());
}

} // namespace

ConsoleLayouts::ConsoleLayouts(ConsoleStore &store) : store_(store)
{
    measureFont();
}

bool ConsoleLayouts::configure(const QFont &font, int width)
{
    width = std::max(1, width);
    // Cyrillic and Latin need no shaping, and shaping is most of what laying
    // out a received line would cost; scripts that need it still get it.
    QFont unshaped = font;
    unshaped.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
    if (unshaped == font_ && width == width_)
        return false;
    font_ = unshaped;
    width_ = width;
    measureFont();
    clear();
    return true;
}

bool ConsoleLayouts::setEncoding(TextEncoding encoding)
{
    if (encoding == encoding_)
        return false;
    encoding_ = encoding;
    measureFont();
    clear();
    return true;
}

void ConsoleLayouts::measureFont()
{
    const QFontMetrics metrics(font_);
    rowHeight_ = std::max(1, metrics.lineSpacing());
    tabStop_ = 8 * metrics.horizontalAdvance(QLatin1Char(' '));
    // In the 1/64 pixels the layout adds advances in, so that rows are found
    // where the layout would break them.
    const QFontMetricsF exact(font_);
    for (int byte = 0; byte < 256; ++byte) {
        const QChar glyph(ViewGlyph(encoding_, static_cast<unsigned char>(byte)));
        metrics_.advance[byte] = qRound(exact.horizontalAdvance(glyph) * 64);
        metrics_.overhang[byte] = std::max(0, -qRound(exact.rightBearing(glyph) * 64));
    }
    metrics_.tabStop = qRound(tabStop_ * 64);
    metrics_.width = width_ * 64;
    characters_.reset();
    if (encoding_ == TextEncoding::Utf8)
        characters_ = std::make_unique<CharacterWidths>(
            [exact](char32_t character) { return MeasuredWidth(exact, Utf8ViewGlyph(character)); });
    metrics_.characters = characters_.get();
}

const ConsoleLayouts::LaidOut &ConsoleLayouts::at(qsizetype segment)
{
    if (const auto found = layouts_.find(segment); found != layouts_.end())
        return found->second;

    const qsizetype start = textStart(segment);
    const QByteArrayView bytes = store_.range(start, textEnd(segment) - start);
    QString glyphs(bytes.size(), Qt::Uninitialized);
    std::vector<std::uint32_t> byteOf(IsSingleByte(encoding_) ? 0 : std::size_t(bytes.size()) + 1);
    // The program's own text reads in code page 1251, what follows it in the encoding.
    auto *out = reinterpret_cast<char16_t *>(glyphs.data());
    const auto own = std::size_t(std::clamp<qsizetype>(store_.ownTextEnd() - start, 0, bytes.size()));
    const std::size_t ownGlyphs =
        ToViewGlyphs(TextEncoding::Cp1251, bytes.data(), own, out, byteOf.empty() ? nullptr : byteOf.data());
    const std::size_t restGlyphs = ToViewGlyphs(encoding_, bytes.data() + own, std::size_t(bytes.size()) - own,
                                                out + ownGlyphs, byteOf.empty() ? nullptr : byteOf.data() + ownGlyphs);
    for (std::size_t i = ownGlyphs; i < byteOf.size() && i <= ownGlyphs + restGlyphs; ++i)
        byteOf[i] += std::uint32_t(own);
    glyphs.truncate(qsizetype(ownGlyphs + restGlyphs));

    // A line cut into pieces is wrapped as one: its rows are found over the
    // bytes alone, so that they break where they would if the pieces were one.
    const bool piece =
        store_.continuesLine(segment) || (segment + 1 < store_.segmentCount() && store_.continuesLine(segment + 1));
    auto layout = std::make_unique<QTextLayout>(glyphs, font_);
    QTextOption option;
    option.setWrapMode(piece ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(Qt::LeftToRight);
    option.setTabStopDistance(tabStop_);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    std::size_t rowStart = 0;
    for (int row = 0;; ++row) {
        QTextLine line = layout->createLine();
        if (!line.isValid())
            break;
        if (piece) {
            // Just as wide as the row's glyphs, so the layout breaks where the row does.
            const Row found = RowFrom(metrics_, bytes.data(), rowStart, std::size_t(bytes.size()));
            line.setLineWidth(found.next < std::size_t(bytes.size()) ? found.width / 64.0 : width_);
            rowStart = found.next;
        } else {
            line.setLineWidth(width_);
        }
        line.setPosition(QPointF(0, row * rowHeight_));
    }
    layout->endLayout();
    charactersHeld_ += glyphs.size() + 1;
    return layouts_.emplace(segment, LaidOut{std::move(layout), std::move(byteOf)}).first->second;
}

qsizetype ConsoleLayouts::textStart(qsizetype segment)
{
    if (!store_.continuesLine(segment))
        return store_.segmentStart(segment);
    if (const auto found = starts_.find(segment); found != starts_.end())
        return found->second;
    qsizetype from = segment - 1;
    while (store_.continuesLine(from) && starts_.find(from) == starts_.end())
        --from;
    qsizetype start = textStart(from);
    for (; from < segment; ++from) {
        const qsizetype cut = store_.segmentStart(from + 1);
        const QByteArrayView bytes = store_.range(start, cut - start);
        // A character the cut splits goes whole to the piece after.
        const auto whole =
            std::size_t(bytes.size()) - IncompleteTail(encoding_, bytes.data(), std::size_t(bytes.size()));
        const auto lastRow = qsizetype(LastRowStart(metrics_, bytes.data(), 0, whole));
        // A row wider than a whole piece keeps the cut: the piece before must hold a row.
        start += lastRow > 0 ? lastRow : qsizetype(whole);
        starts_[from + 1] = start;
    }
    return start;
}

qsizetype ConsoleLayouts::textEnd(qsizetype segment)
{
    if (segment + 1 < store_.segmentCount() && store_.continuesLine(segment + 1))
        return textStart(segment + 1);
    return store_.textEnd(segment);
}

qsizetype ConsoleLayouts::rowStart(qsizetype segment, qsizetype row)
{
    const LaidOut &laidOut = at(segment);
    const QTextLayout &layout = *laidOut.layout;
    return textStart(segment) +
           (row < layout.lineCount() ? ByteAt(laidOut.byteOf, layout.lineAt(int(row)).textStart()) : 0);
}

qsizetype ConsoleLayouts::offsetAt(qsizetype segment, qsizetype row, qreal x)
{
    const LaidOut &laidOut = at(segment);
    const QTextLayout &layout = *laidOut.layout;
    return textStart(segment) +
           (row < layout.lineCount() ? ByteAt(laidOut.byteOf, layout.lineAt(int(row)).xToCursor(x)) : 0);
}

void ConsoleLayouts::draw(QPainter &painter, qsizetype segment, QPointF origin, qsizetype selectedFrom,
                          qsizetype selectedTo, const QTextCharFormat &selected, const QRect &area)
{
    const LaidOut &laidOut = at(segment);
    const QTextLayout &layout = *laidOut.layout;
    const qsizetype start = textStart(segment);
    const qsizetype from = std::max<qsizetype>(selectedFrom - start, 0);
    const qsizetype to = std::min(selectedTo - start, ByteAt(laidOut.byteOf, int(layout.text().size())));
    QList<QTextLayout::FormatRange> selections;
    if (to > from) {
        const int first = GlyphHolding(laidOut.byteOf, from);
        selections.append({first, GlyphsBefore(laidOut.byteOf, to) - first, selected});
    }
    layout.draw(&painter, origin, selections, area);
}

void ConsoleLayouts::dropFrom(qsizetype segment)
{
    starts_.erase(starts_.upper_bound(segment), starts_.end());
    for (auto it = layouts_.lower_bound(segment); it != layouts_.end(); it = layouts_.erase(it))
        charactersHeld_ -= it->second.layout->text().size() + 1;
}

void ConsoleLayouts::clear()
{
    starts_.clear();
    layouts_.clear();
    charactersHeld_ = 0;
}

void ConsoleLayouts::trim(qsizetype first, qsizetype last)
{
    if (charactersHeld_ <= kCharacterBudget)
        return;
    for (auto it = layouts_.begin(); it != layouts_.end();) {
        if (it->first >= first && it->first <= last) {
            ++it;
            continue;
        }
        charactersHeld_ -= it->second.layout->text().size() + 1;
        it = layouts_.erase(it);
    }
}
