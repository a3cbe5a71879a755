/*
 * Lists the history storage variants to test, each with its file factory, its chunk size and a
 * flag set only for the full disk.
 */
#include "testing/HistoryFiles.h"

std::vector<SpillPlace> SpillPlaces(std::size_t defaultChunk, std::size_t fullDiskChunk)
{
    return {
        {"memory", HistoryFile::Create, defaultChunk, false},
        {"file", MemoryHistoryFile, 5, false},
        {"full disk", FullDiskHistoryFile, fullDiskChunk, true},
    };
}
