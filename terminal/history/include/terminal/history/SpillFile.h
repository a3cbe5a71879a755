#pragma once
#include "terminal/history/HistoryFile.h"

#include <cstddef>
#include <functional>
#include <memory>

// The older part of an array that grows with the history, moved out of
// memory into a private file in whole pieces while the disk takes them. Once
// the disk refuses a piece it takes no more until clear(), so what is in the
// file always comes before what is kept in memory.
class SpillFile {
public:
    using FileMaker = std::function<std::unique_ptr<HistoryFile>()>;

    // The file is made at the first append, and again after clear() where
    // none could be.
    explicit SpillFile(FileMaker makeFile) : makeFile_(std::move(makeFile)) {}

    // Bytes held in the file.
    std::size_t size() const { return size_; }
    // Whether the disk refused a piece since the last clear().
    bool refused() const { return refused_; }

    // Writes all count bytes at the end, or none: false where there is no
    // file or the disk did not take them all.
    bool append(const char *bytes, std::size_t count);
    // Moves the last count bytes held back out of the file into out.
    void takeBack(std::size_t count, char *out);
    // count bytes from offset, all of them held, into out.
    void read(std::size_t offset, std::size_t count, char *out) const;
    // Holds nothing, and gives the file's disk space back.
    void clear();

private:
    FileMaker makeFile_;
    std::unique_ptr<HistoryFile> file_;
    std::size_t size_ = 0;
    bool refused_ = false;
};
