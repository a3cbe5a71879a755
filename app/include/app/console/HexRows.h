#pragma once
#include "terminal/options/ConsoleOptions.h"
#include "terminal/text/HexRowText.h"

#include <QFont>
#include <QTextLayout>

#include <map>
#include <memory>

class ConsoleStore;
class QPainter;

// The history as the hex view shows it: rows of 16 bytes, row n the bytes
// from 16n on, so that any row is found at once however much is held; rows of
// 8, or of 4, where a row of 16 is wider than the view and they are not. Rows
// are laid out when first drawn and kept while they stay few; a row laid out
// before it was full, or before the bytes that end its last character came,
// is laid out again when they have.
class HexRows {
public:
    explicit HexRows(ConsoleStore &store);

    // The rows' font: a fixed-pitch face at the pane's size, so that the
    // columns line up; and the bytes a row holds in a view width pixels wide.
    // Says whether either changed.
    bool configure(const QFont &paneFont, int width);
    static QFont FontFor(const QFont &paneFont);
    int rowHeight() const { return rowHeight_; }
    std::size_t rowBytes() const { return rowBytes_; }

    // The encoding the column of glyphs reads the bytes in.
    void setEncoding(TextEncoding encoding);

    // One row per rowBytes begun; an empty history has one empty row.
    qsizetype rowCount() const;
    // The byte boundary nearest x in the row, in bytes of the store.
    qsizetype offsetAt(qsizetype row, qreal x);
    // Draws the row with its top left corner at origin, the bytes from
    // selectedFrom to selectedTo (offsets of the store) selected in both columns.
    void draw(QPainter &painter, qsizetype row, QPointF origin, qsizetype selectedFrom, qsizetype selectedTo,
              const QTextCharFormat &selected, const QRect &area);

    void clear() { layouts_.clear(); }
    // Lets go of the layouts outside rows first to last when they have grown many.
    void trim(qsizetype first, qsizetype last);

private:
    struct Laid {
        // The bytes its text was read from (StoredHexRowReach).
        qsizetype reach = 0;
        std::unique_ptr<QTextLayout> layout;
    };

    const QTextLayout &at(qsizetype row);
    std::size_t bytesIn(qsizetype row) const;

    ConsoleStore &store_;
    QFont font_;
    int rowHeight_ = 1;
    qreal cell_ = 1;
    std::size_t rowBytes_ = kHexRowBytes;
    TextEncoding encoding_ = TextEncoding::Cp1251;
    std::map<qsizetype, Laid> layouts_;
};
