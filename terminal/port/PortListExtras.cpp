/*
 * Appends paths to a list, comparing each with everything already there, so a path repeated within
 * extraPorts goes in once too.
 */
#include "terminal/port/PortListExtras.h"

#include <algorithm>

PortListFill WithExtraPorts(PortListFill fill, const std::vector<std::string> &extraPorts)
{
    for (const std::string &path : extraPorts)
        if (std::find(fill.entries.begin(), fill.entries.end(), path) == fill.entries.end())
            fill.entries.push_back(path);
    if (fill.itemIndex < 0 && !fill.error && !fill.entries.empty())
        fill.itemIndex = 0;
    return fill;
}
