#pragma once
#include <QPointF>

#include <vector>

class QPainter;

// Draws a smooth line through the points with a slight tremor, as if by hand,
// in the painter's pen. The same points and seed give the same line.
void DrawFreehandLine(QPainter &painter, const std::vector<QPointF> &points, int seed);
