#pragma once
#include "platform/NativeFile.h"

#include <cstddef>
#include <memory>

// A private file that the console's bytes are appended to, so that they sit
// in the page cache and on disk rather than in the program's memory. It has
// no name and goes with the program, however the program ends.
class HistoryFile {
public:
    // One in $XDG_CACHE_HOME/morvik (~/.cache/morvik without it), else in
    // $TMPDIR (/tmp without it); on Windows in %LOCALAPPDATA%\morvik, else in
    // the temporary folder. None where neither takes one.
    static std::unique_ptr<HistoryFile> Create();

    // Takes over an open, empty file.
    explicit HistoryFile(NativeFile descriptor);
    ~HistoryFile();
    HistoryFile(const HistoryFile &) = delete;
    HistoryFile &operator=(const HistoryFile &) = delete;

    NativeFile descriptor() const { return descriptor_; }
    std::size_t size() const { return size_; }

    // Writes the bytes at the end; returns how many the disk took, fewer than
    // count when it is full or a quota or a size limit is reached.
    std::size_t append(const char *bytes, std::size_t count);
    // count bytes from offset, which must be in the file, into out; false
    // where the system could not give them.
    bool read(std::size_t offset, std::size_t count, char *out) const;
    // Cuts the file to size bytes, giving the disk space after them back, and
    // appends after them; false where the system refused, the file then as it was.
    bool shrink(std::size_t size);
    bool clear() { return shrink(0); }

private:
    NativeFile descriptor_;
    std::size_t size_ = 0;
};
