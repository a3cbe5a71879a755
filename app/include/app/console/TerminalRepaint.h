#pragma once
#include "app/console/TerminalView.h"

#include <QPoint>
#include <QSize>

#include <cstddef>
#include <cstdint>
#include <vector>

class QRegion;
class QWidget;

// What the terminal view showed when it was last painted whole, row by row,
// and from it how little a frame's paint must draw: the rows already drawn
// that the view still shows are moved to their new place, and only the rows
// that show something else are drawn.
class TerminalRepaint {
public:
    // The view as drawn is no longer known: the next frame paints it whole.
    void forget() { painted_.valid = false; }

    // Paints a frame of the view from its top line now, as little of it as the
    // rows drawn allow.
    void paintFrame(QWidget &viewport, const TerminalView &view, std::size_t top, QPoint origin);

    // A paint of the region of the view from top begins. When it shows a view
    // that the rest of the viewport does not show yet, all of it is painted again.
    void paintBegins(QWidget &viewport, const QRegion &region, const TerminalView &view, std::size_t top,
                     QPoint origin);

private:
    struct Painted {
        bool valid = false;
        // What else every row's look depends on.
        QSize viewport;
        QPoint origin;
        int rowHeight = 0;
        int cols = 0;
        bool reversed = false;
        std::vector<ShownRow> rows;
        std::vector<std::uint64_t> hashes;
    };

    static Painted Shown(const QWidget &viewport, const TerminalView &view, std::size_t top, QPoint origin);
    static bool SameFrame(const Painted &a, const Painted &b);
    // The rows to draw when the rows drawn move up by shift rows.
    std::vector<int> rowsToDraw(const Painted &now, int shift) const;

    Painted painted_;
    bool paintingFrame_ = false;
};
