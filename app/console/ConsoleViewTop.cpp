/*
 * Remembers which row is at the top of the view, or that the view follows the end. While
 * followEnd_ is set, top_ is ignored and the top comes from rows.endTop() at each call.
 */
#include "app/console/ConsoleViewTop.h"

#include "app/console/ConsoleRows.h"

#include <algorithm>

void ConsoleViewTop::toStart()
{
    top_ = RowPosition();
    followEnd_ = false;
}

void ConsoleViewTop::scrollTo(RowPosition position, RowPosition endTop)
{
    // Reaching endTop or going past it turns following on; any earlier position turns it off.
    followEnd_ = !(position < endTop);
    if (!followEnd_)
        top_ = position;
}

RowPosition ConsoleViewTop::resolved(ConsoleRows &rows) const
{
    if (followEnd_ || top_.segment >= rows.segmentCount())
        return rows.endTop();
    return std::min(rows.clamped(top_), rows.endTop());
}

std::pair<qsizetype, qsizetype> ConsoleViewTop::segmentsInView(const ConsoleRows &rows, qsizetype viewRows) const
{
    if (followEnd_)
        return {rows.endTop().segment, rows.segmentCount()};
    return {top_.segment, top_.segment + viewRows};
}
