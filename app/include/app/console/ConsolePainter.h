#pragma once
#include "app/console/RowPosition.h"

#include <QPalette>
#include <QPoint>
#include <QRect>

class ConsoleRows;
class QPaintDevice;

// Draws the rows of a view from its top row down, as far as the area to
// paint reaches, the selected bytes highlighted.
class ConsolePainter {
public:
    ConsolePainter(QPaintDevice &device, const QPalette &palette);

    // The text's top left corner in the view.
    void setOrigin(QPoint origin) { origin_ = origin; }
    void setSelection(qsizetype from, qsizetype to);

    void paint(ConsoleRows &rows, RowPosition top, const QRect &area);

private:
    QPaintDevice &device_;
    const QPalette &palette_;
    QPoint origin_;
    qsizetype selectedFrom_ = 0;
    qsizetype selectedTo_ = 0;
};
