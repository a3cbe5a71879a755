#pragma once
#include <QFont>
#include <QtGlobal>

#include <cstddef>

class QAbstractScrollArea;

// The console's horizontal scroll bar. A hex row is wider than a narrow pane,
// so the hex view scrolls across its rows, the bar shown only while they are
// wider than the view; the text view wraps its lines and never scrolls across.
// Rows and the margin of stamps move across together.
class HexScrollAcross {
public:
    explicit HexScrollAcross(QAbstractScrollArea &area) : area_(area) {}

    // Fits the bar to the view: the hex view or the text view, rows of
    // rowBytes in the pane's font for a history of size bytes, with room beside
    // them (the margins and the stamps) as wide as beside. Cheap when nothing changed.
    void fit(bool hex, const QFont &paneFont, int beside, qsizetype size, std::size_t rowBytes);

    // How far the view is scrolled across, in pixels.
    int offset() const;

private:
    QAbstractScrollArea &area_;
    QFont font_;
    qreal cell_ = 0;
};
