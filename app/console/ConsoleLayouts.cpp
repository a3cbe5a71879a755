#include "app/console/ConsoleLayouts.h"

#include "app/console/ConsoleStore.h"
#include "terminal/ConsoleText.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextOption>

namespace {

// Several views' worth, even of long segments at a small font; a laid-out
// character costs some tens of bytes.
constexpr qsizetype kCharacterBudget = 64 * 1024;

} // namespace

ConsoleLayouts::ConsoleLayouts(const ConsoleStore &store) : store_(store)
{
    measureFont();
}

bool ConsoleLayouts::configure(const QFont &font, int width)
{
    width = std::max(1, width);
    // Code page 1251 needs no shaping, and shaping is most of what laying out
    // a received line would cost.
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

void ConsoleLayouts::measureFont()
{
    const QFontMetrics metrics(font_);
    rowHeight_ = std::max(1, metrics.lineSpacing());
    tabStop_ = 8 * metrics.horizontalAdvance(QLatin1Char(' '));
}

const QTextLayout &ConsoleLayouts::at(qsizetype segment)
{
    if (const auto found = layouts_.find(segment); found != layouts_.end())
        return *found->second;

    const qsizetype start = store_.segmentStart(segment);
    const QByteArrayView bytes = store_.range(start, store_.textEnd(segment) - start);
    QString glyphs(bytes.size(), Qt::Uninitialized);
    ToConsoleGlyphs(bytes.data(), static_cast<std::size_t>(bytes.size()), reinterpret_cast<char16_t *>(glyphs.data()));

    auto layout = std::make_unique<QTextLayout>(glyphs, font_);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(Qt::LeftToRight);
    option.setTabStopDistance(tabStop_);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    for (int row = 0;; ++row) {
        QTextLine line = layout->createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width_);
        line.setPosition(QPointF(0, row * rowHeight_));
    }
    layout->endLayout();
    charactersHeld_ += glyphs.size() + 1;
    return *layouts_.emplace(segment, std::move(layout)).first->second;
}

qsizetype ConsoleLayouts::rowStart(qsizetype segment, qsizetype row)
{
    const QTextLayout &layout = at(segment);
    return row < layout.lineCount() ? layout.lineAt(int(row)).textStart() : 0;
}

qsizetype ConsoleLayouts::offsetAt(qsizetype segment, qsizetype row, qreal x)
{
    const QTextLayout &layout = at(segment);
    return row < layout.lineCount() ? layout.lineAt(int(row)).xToCursor(x) : 0;
}

void ConsoleLayouts::draw(QPainter &painter, qsizetype segment, QPointF origin, qsizetype selectedFrom,
                          qsizetype selectedTo, const QTextCharFormat &selected, const QRect &area)
{
    const QTextLayout &layout = at(segment);
    const qsizetype from = std::max<qsizetype>(selectedFrom, 0);
    const qsizetype to = std::min(selectedTo, layout.text().size());
    QList<QTextLayout::FormatRange> selections;
    if (to > from)
        selections.append({int(from), int(to - from), selected});
    layout.draw(&painter, origin, selections, area);
}

void ConsoleLayouts::dropFrom(qsizetype segment)
{
    for (auto it = layouts_.lower_bound(segment); it != layouts_.end(); it = layouts_.erase(it))
        charactersHeld_ -= it->second->text().size() + 1;
}

void ConsoleLayouts::clear()
{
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
        charactersHeld_ -= it->second->text().size() + 1;
        it = layouts_.erase(it);
    }
}
