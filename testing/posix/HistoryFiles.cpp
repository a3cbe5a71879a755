/*
 * Gives HistoryFile an anonymous memory file or /dev/full, both close-on-exec so that no program a
 * test starts inherits them.
 */
#include "testing/HistoryFiles.h"

#include <fcntl.h>
#include <sys/mman.h>

std::unique_ptr<HistoryFile> MemoryHistoryFile()
{
    return std::make_unique<HistoryFile>(memfd_create("history", MFD_CLOEXEC));
}

std::unique_ptr<HistoryFile> FullDiskHistoryFile()
{
    return std::make_unique<HistoryFile>(open("/dev/full", O_RDWR | O_CLOEXEC));
}
