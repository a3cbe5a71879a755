#include "testing/HistoryFiles.h"

// Windows has no file in memory alone: a private temporary file stands in.
std::unique_ptr<HistoryFile> MemoryHistoryFile()
{
    return HistoryFile::Create();
}

// Without write access every append is refused, as a full disk refuses it.
std::unique_ptr<HistoryFile> FullDiskHistoryFile()
{
    return std::make_unique<HistoryFile>(
        ::CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
}
