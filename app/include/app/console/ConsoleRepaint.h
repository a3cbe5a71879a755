#pragma once
#include "app/console/RowPosition.h"

#include <QSize>

#include <optional>

class ConsoleRows;

// What the view showed when it was last painted whole, and from it how little
// a frame's paint must draw: while the view follows the end, the rows already
// drawn can be moved up and only the rows below the old last row drawn.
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

    // A paint of the view from top begins, covering it whole or not. Says
    // whether the rest of the view must be painted again, as this piece
    // shows a view that the rest does not show yet.
    bool paintBegins(ConsoleRows &rows, RowPosition top, qsizetype viewRows, qsizetype size, QSize viewport,
                     bool whole);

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
};
