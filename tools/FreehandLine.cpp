/*
 * Turns a few points into a wavering stroke in three passes: a spline is sampled through them, the
 * running length is summed at each sample, and the samples are then pushed sideways by two sine
 * waves of that length. The seed only shifts the waves' phases, so equal input repeats the same
 * line.
 */
#include "FreehandLine.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Gives p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the tangents there.
QPointF CatmullRom(const QPointF &p0, const QPointF &p1, const QPointF &p2, const QPointF &p3, double t)
{
    const double t2 = t * t;
    const double t3 = t2 * t;
    return 0.5 * ((2 * p1) + (-p0 + p2) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 + (-p0 + 3 * p1 - 3 * p2 + p3) * t3);
}

// The curve through every point, sampled about every pixel.
std::vector<QPointF> SmoothThrough(const std::vector<QPointF> &points)
{
    std::vector<QPointF> samples{points.front()};
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        // The end segments lack an outer neighbour, so their own end point stands in for it.
        const QPointF &p0 = points[i == 0 ? 0 : i - 1];
        const QPointF &p3 = points[std::min(i + 2, points.size() - 1)];
        // A chord of 10.6 gives 10 steps; the minimum of 2 keeps coincident points from dividing
        // by zero.
        const int steps = std::max(2, int(QLineF(points[i], points[i + 1]).length()));
        // Starts at 1 because step 0 would repeat the previous sample.
        for (int step = 1; step <= steps; ++step)
            samples.push_back(CatmullRom(p0, points[i], points[i + 1], p3, double(step) / steps));
    }
    return samples;
}

} // namespace

void DrawFreehandLine(QPainter &painter, const std::vector<QPointF> &points, int seed)
{
    const std::vector<QPointF> samples = SmoothThrough(points);
    std::vector<double> along(samples.size(), 0.0);
    for (size_t i = 1; i < samples.size(); ++i)
        along[i] = along[i - 1] + QLineF(samples[i - 1], samples[i]).length();
    const double length = along.back();

    // Two slow waves across the line, fading out at both ends so it starts and
    // stops exactly where it is meant to.
    const double phase1 = seed * 1.7;
    const double phase2 = seed * 2.9;
    QPainterPath path(samples.front());
    for (size_t i = 1; i < samples.size(); ++i) {
        const QPointF direction = samples[std::min(i + 1, samples.size() - 1)] - samples[i - 1];
        const double norm = std::hypot(direction.x(), direction.y());
        // Coinciding neighbours give no direction to normalise.
        if (norm == 0)
            continue;
        const QPointF normal(-direction.y() / norm, direction.x() / norm);
        const double s = along[i];
        // At s = 9 on a long line the tremor is halved; at s = length it is zero.
        const double fade = std::min({1.0, s / 18, (length - s) / 18});
        const double tremor = 1.3 * std::sin(2 * kPi * s / 83 + phase1) + 0.35 * std::sin(2 * kPi * s / 29 + phase2);
        path.lineTo(samples[i] + normal * (fade * tremor));
    }
    painter.drawPath(path);
}
