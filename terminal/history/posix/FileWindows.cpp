#include "terminal/history/FileWindows.h"

#include <algorithm>
#include <sys/mman.h>

const char *FileWindows::at(std::size_t offset, std::size_t count)
{
    if (const char *bytes = held(offset, count))
        return bytes;
    // Two granules from the one holding offset: a range up to a granule long
    // fits whatever its start, and the file's growing end stays inside for
    // a while.
    const std::size_t start = offset / kGranule * kGranule;
    const std::size_t end = std::max(start + 2 * kGranule, (offset + count + kGranule - 1) / kGranule * kGranule);
    if (windows_.size() == kMaxWindows) {
        const auto oldest = leastRecentlyUsed();
        munmap(oldest->base, oldest->length);
        windows_.erase(oldest);
    }
    void *base = mmap(nullptr, end - start, PROT_READ, MAP_SHARED, descriptor_, static_cast<off_t>(start));
    if (base == MAP_FAILED)
        return nullptr;
    windows_.push_back({start, end - start, static_cast<char *>(base), uses_});
    return windows_.back().base + (offset - start);
}

void FileWindows::clear()
{
    for (const Window &window : windows_)
        munmap(window.base, window.length);
    windows_.clear();
}
