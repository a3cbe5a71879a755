#pragma once
#include "terminal/options/ConsoleOptions.h"
#include "terminal/text/CharacterWidths.h"
#include "terminal/text/RowBreaks.h"

#include <QFont>
#include <QList>
#include <QTextLayout>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class ConsoleStore;
class QPainter;

// The console's segments laid out as text in the chosen encoding at the
// pane's width, made when first asked for and kept while they stay few, so
// painting (and decoding) costs what is visible. Every row is rowHeight() high; a segment takes at least one row.
// A line cut into several segments is wrapped as one: a segment that goes on
// with a line starts with the last row of the segment before, so no row is
// cut short where the line was, nor a character where the line was cut.
// Offsets count bytes of the store; where a character takes several bytes,
// the rows, the offsets under a point and the selection drawn take it whole.
class ConsoleLayouts {
public:
    explicit ConsoleLayouts(ConsoleStore &store);

    // Drops every layout if the font or the width changed; says whether they did.
    bool configure(const QFont &font, int width);
    // Drops every layout if the encoding changed; says whether it did.
    bool setEncoding(TextEncoding encoding);
    int rowHeight() const { return rowHeight_; }

    int rowCount(qsizetype segment) { return std::max(1, at(segment).layout->lineCount()); }
    // Where the row begins, in bytes of the store.
    qsizetype rowStart(qsizetype segment, qsizetype row);
    // The character boundary nearest x in the row, in bytes of the store.
    qsizetype offsetAt(qsizetype segment, qsizetype row, qreal x);
    // Draws the segment with its top left corner at origin, the bytes from
    // selectedFrom to selectedTo (offsets of the store) in the selected format.
    void draw(QPainter &painter, qsizetype segment, QPointF origin, qsizetype selectedFrom, qsizetype selectedTo,
              const QTextCharFormat &selected, const QRect &area);

    // The text of these segments and all after them changed.
    void dropFrom(qsizetype segment);
    void clear();
    // Lets go of the layouts outside segments first to last when they have
    // grown many, keeping those of the view; call it only while no layout
    // handed out is still in use.
    void trim(qsizetype first, qsizetype last);

private:
    struct LaidOut {
        std::unique_ptr<QTextLayout> layout;
        // Where each glyph's character begins, in bytes from the text's
        // start, then the bytes' count; empty when glyphs and bytes are one to one.
        std::vector<std::uint32_t> byteOf;
    };

    const LaidOut &at(qsizetype segment);
    // Where the segment's laid-out text begins and ends, in bytes of the store.
    qsizetype textStart(qsizetype segment);
    qsizetype textEnd(qsizetype segment);
    void measureFont();

    ConsoleStore &store_;
    QFont font_;
    int width_ = 1;
    int rowHeight_ = 1;
    qreal tabStop_ = 8;
    TextEncoding encoding_ = TextEncoding::Cp1251;
    std::unique_ptr<CharacterWidths> characters_;
    RowMetrics metrics_;
    std::map<qsizetype, LaidOut> layouts_;
    // Where the segments that go on with a line begin, once found.
    std::map<qsizetype, qsizetype> starts_;
    qsizetype charactersHeld_ = 0;
};
