#pragma once
#include "platform/NativeFile.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// A few mapped windows of a file, each some megabytes around where it was
// last read, so that reading any part of a long file costs one mapping of its
// neighbourhood and memory holds no more than the windows. Bytes appended to
// the file after a window was mapped show in it too on POSIX; on Windows a
// window stops at the file's end and is mapped again for bytes past it.
class FileWindows {
public:
    static constexpr std::size_t kGranule = std::size_t(1) << 20;
    static constexpr std::size_t kMaxWindows = 4;

    explicit FileWindows(NativeFile descriptor) : descriptor_(descriptor) {}
    ~FileWindows();
    FileWindows(const FileWindows &) = delete;
    FileWindows &operator=(const FileWindows &) = delete;

    // count bytes from offset, all of them in the file; valid until the next
    // call. nullptr where the system refuses the mapping.
    const char *at(std::size_t offset, std::size_t count);
    // Lets go of every window: call it before the file shrinks.
    void clear();

    std::size_t windowCount() const { return windows_.size(); }

private:
    struct Window {
        std::size_t start;
        std::size_t length;
        char *base;
        std::uint64_t lastUse;
    };

    // The bytes where a window already holds them all, marked as used; else nullptr.
    const char *held(std::size_t offset, std::size_t count);
    // The window to let go of when no more may be mapped.
    std::vector<Window>::iterator leastRecentlyUsed();

    NativeFile descriptor_;
    std::vector<Window> windows_;
    std::uint64_t uses_ = 0;
};
