#pragma once
#include <QFont>
#include <QTextLayout>

#include <map>
#include <memory>

class QByteArray;
class LineIndex;

// The console's segments laid out at the pane's width, made when first asked
// for and kept while they stay few, so painting costs what is visible.
// Every row is rowHeight() high; a segment takes at least one row.
class ConsoleLayouts {
public:
    ConsoleLayouts(const QByteArray &text, const LineIndex &index);

    // Drops every layout if the font or the width changed; says whether they did.
    bool configure(const QFont &font, int width);

    const QTextLayout &at(qsizetype segment);
    int rowCount(qsizetype segment) { return std::max(1, at(segment).lineCount()); }
    int rowHeight() const { return rowHeight_; }

    // The text of these segments and all after them changed.
    void dropFrom(qsizetype segment);
    void clear();
    // Lets go of the layouts outside segments first to last when they have
    // grown many, keeping those of the view; call it only while no layout
    // handed out is still in use.
    void trim(qsizetype first, qsizetype last);

private:
    void measureFont();

    const QByteArray &text_;
    const LineIndex &index_;
    QFont font_;
    int width_ = 1;
    int rowHeight_ = 1;
    qreal tabStop_ = 8;
    std::map<qsizetype, std::unique_ptr<QTextLayout>> layouts_;
    qsizetype charactersHeld_ = 0;
};
