#pragma once
#include <QFont>
#include <QList>
#include <QTextLayout>

#include <map>
#include <memory>

class ConsoleStore;
class QPainter;

// The console's segments laid out as text at the pane's width, made when
// first asked for and kept while they stay few, so painting costs what is
// visible. Every row is rowHeight() high; a segment takes at least one row.
class ConsoleLayouts {
public:
    explicit ConsoleLayouts(const ConsoleStore &store);

    // Drops every layout if the font or the width changed; says whether they did.
    bool configure(const QFont &font, int width);
    int rowHeight() const { return rowHeight_; }

    int rowCount(qsizetype segment) { return std::max(1, at(segment).lineCount()); }
    // Bytes from the segment's start to where its row begins.
    qsizetype rowStart(qsizetype segment, qsizetype row);
    // Bytes from the segment's start to the character boundary nearest x in the row.
    qsizetype offsetAt(qsizetype segment, qsizetype row, qreal x);
    // Draws the segment with its top left corner at origin, the bytes from
    // selectedFrom to selectedTo (counted from its start) in the selected format.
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
    const QTextLayout &at(qsizetype segment);
    void measureFont();

    const ConsoleStore &store_;
    QFont font_;
    int width_ = 1;
    int rowHeight_ = 1;
    qreal tabStop_ = 8;
    std::map<qsizetype, std::unique_ptr<QTextLayout>> layouts_;
    qsizetype charactersHeld_ = 0;
};
