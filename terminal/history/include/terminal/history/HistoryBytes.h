#pragma once
#include "terminal/history/FileWindows.h"
#include "terminal/history/HistoryFile.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

// Every byte the console was given, in a private file while the disk takes
// them and in memory from the first the disk refuses (a full disk, a quota, a
// folder that cannot be written): nothing is lost either way. Memory then
// holds only what is read and the windows around it.
class HistoryBytes {
public:
    using FileMaker = std::function<std::unique_ptr<HistoryFile>()>;

    // The file is made at the first append, and again after clear() where
    // none could be.
    explicit HistoryBytes(FileMaker makeFile = HistoryFile::Create) : makeFile_(std::move(makeFile)) {}

    std::size_t size() const { return onDisk_ + memory_.size(); }
    // Whether some bytes are held in memory because the disk did not take them.
    bool inMemory() const { return !memory_.empty(); }
    // The file, where there is one.
    const HistoryFile *file() const { return file_.get(); }

    void append(const char *bytes, std::size_t count);
    // count bytes from start; valid until the next call that is not const.
    const char *range(std::size_t start, std::size_t count);
    // count bytes from start into out.
    void read(std::size_t start, std::size_t count, char *out) const;
    // Holds nothing, and gives the file's disk space back.
    void clear();

private:
    FileMaker makeFile_;
    bool fileTried_ = false;
    std::unique_ptr<HistoryFile> file_;
    std::unique_ptr<FileWindows> windows_;
    // The bytes before onDisk_ are in the file, the rest in memory_.
    std::size_t onDisk_ = 0;
    std::string memory_;
    std::size_t advisedCapacity_ = 0;
    // Ranges that neither a window nor memory_ holds in one piece.
    std::string scratch_;
};
