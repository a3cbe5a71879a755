#include "terminal/history/FileWindows.h"

#include <algorithm>

namespace {

// A view of [start, start + length) through a mapping of the file as long as
// it is now; the view keeps the mapping alive after its handle is closed.
char *MapView(HANDLE file, std::size_t start, std::size_t length)
{
    const HANDLE mapping = ::CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
    if (!mapping)
        return nullptr;
    const auto offset = static_cast<unsigned long long>(start);
    void *view =
        ::MapViewOfFile(mapping, FILE_MAP_READ, static_cast<DWORD>(offset >> 32), static_cast<DWORD>(offset), length);
    ::CloseHandle(mapping);
    return static_cast<char *>(view);
}

std::size_t FileSize(HANDLE file)
{
    LARGE_INTEGER size{};
    return ::GetFileSizeEx(file, &size) ? static_cast<std::size_t>(size.QuadPart) : 0;
}

} // namespace

const char *FileWindows::at(std::size_t offset, std::size_t count)
{
    if (const char *bytes = held(offset, count))
        return bytes;
    // As on POSIX two granules from the one holding offset, but no further
    // than the file goes: a mapping cannot pass the file's end here.
    const std::size_t start = offset / kGranule * kGranule;
    const std::size_t wanted = std::max(start + 2 * kGranule, (offset + count + kGranule - 1) / kGranule * kGranule);
    const std::size_t end = std::min(wanted, FileSize(descriptor_));
    if (end < offset + count)
        return nullptr;
    // A window from the same start that the file has outgrown gives way.
    auto replaced = std::find_if(windows_.begin(), windows_.end(), [&](const Window &w) { return w.start == start; });
    if (replaced == windows_.end() && windows_.size() == kMaxWindows)
        replaced = leastRecentlyUsed();
    if (replaced != windows_.end()) {
        ::UnmapViewOfFile(replaced->base);
        windows_.erase(replaced);
    }
    char *base = MapView(descriptor_, start, end - start);
    if (!base)
        return nullptr;
    windows_.push_back({start, end - start, base, uses_});
    return windows_.back().base + (offset - start);
}

void FileWindows::clear()
{
    for (const Window &window : windows_)
        ::UnmapViewOfFile(window.base);
    windows_.clear();
}
