#pragma once
#include "app/console/RowPosition.h"

#include <QSize>

#include <optional>

class ConsoleRows;
class QRegion;
class QWidget;

// What the view showed when it was last painted whole, and from it how little
// a frame's paint must draw: while the view follows the end, the rows already
// drawn are moved up and only the rows below the old last row drawn.
class ConsoleRepaint {
public:
    // Moving the drawn pixels up by movedBy, then painting from y on down,
    // shows the new view.
    struct Scroll {
        int movedBy = 0;
        int fromY = 0;
    };

    // The view as drawn is no longer known: the next frame paints it whole.
    void forget() { painted_.valid = false; }

    // How a frame's paint of the view from top can reuse what was drawn; none
    // when it must paint the whole view.
    std::optional<Scroll> frameScroll(ConsoleRows &rows, RowPosition top, qsizetype viewRows, QSize viewport) const;

    // Paints a frame of the view from top now, as little of it as frameScroll allows.
    void paintFrame(QWidget &viewport, ConsoleRows &rows, RowPosition top, qsizetype viewRows);

    // A paint of the region of the view from top begins. When it shows a view
    // that the rest of the viewport does not show yet, all of it is painted again.
    void paintBegins(QWidget &viewport, const QRegion &region, ConsoleRows &rows, RowPosition top, qsizetype viewRows,
                     qsizetype size);

private:
    struct Painted {
        bool valid = false;
        RowPosition top;
        // Rows from the top to the last row of the text, at most a view's worth.
        qsizetype lastRowFromTop = 0;
        qsizetype size = 0;
        QSize viewport;
    };

    Painted painted_;
    bool paintingFrame_ = false;
};
