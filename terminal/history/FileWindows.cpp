/*
 * Looks up mapped pieces of a file and picks the one used longest ago. The counter uses_ serves as
 * the clock: each lookup advances it, and a hit stamps its window.
 */
#include "terminal/history/FileWindows.h"

#include <algorithm>

FileWindows::~FileWindows()
{
    clear();
}

const char *FileWindows::held(std::size_t offset, std::size_t count)
{
    ++uses_;
    for (Window &window : windows_) {
        // The whole range must lie in one window.
        if (offset >= window.start && offset + count <= window.start + window.length) {
            window.lastUse = uses_;
            return window.base + (offset - window.start);
        }
    }
    return nullptr;
}

std::vector<FileWindows::Window>::iterator FileWindows::leastRecentlyUsed()
{
    return std::min_element(windows_.begin(), windows_.end(),
                            [](const Window &a, const Window &b) { return a.lastUse < b.lastUse; });
}
