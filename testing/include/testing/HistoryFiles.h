#pragma once
// History files for tests to hand the console's stores instead of one in the
// user's folders: one in memory, and one on a disk that takes nothing.
#include "terminal/history/HistoryFile.h"

#include <cstddef>
#include <memory>
#include <vector>

std::unique_ptr<HistoryFile> MemoryHistoryFile();
// Every write fails as on a full disk (ENOSPC).
std::unique_ptr<HistoryFile> FullDiskHistoryFile();

// Where a spilled array's entries may be kept, for tests to run through:
// in memory (the whole array fits its tail of defaultChunk entries), in a
// file in small chunks, and on a full disk, which leaves them in memory.
struct SpillPlace {
    const char *name;
    std::unique_ptr<HistoryFile> (*makeFile)();
    std::size_t chunkLength;
    bool inMemory;
};

std::vector<SpillPlace> SpillPlaces(std::size_t defaultChunk, std::size_t fullDiskChunk);
