/*
 * Loads and stores the sent lines by full path in the cache folder. Writing fills lines.new,
 * flushes it, closes it and moves it over lines, so lines is replaced only once every byte is
 * written. A failed write or move deletes lines.new and returns false.
 */
#include "terminal/keys/LineHistoryFile.h"

#include "platform/WindowsCacheFolder.h"
#include "platform/WindowsHeader.h"
#include "terminal/keys/LineHistoryText.h"

namespace {

// Closes the handle however the function using it returns.
struct File {
    HANDLE handle;
    ~File()
    {
        if (handle != INVALID_HANDLE_VALUE)
            ::CloseHandle(handle);
    }
};

std::wstring PathOf(const wchar_t *name)
{
    const std::wstring folder = OwnCacheFolder();
    // An empty path tells the callers there is no folder; joining anyway would name a file at the
    // drive's root.
    return folder.empty() ? std::wstring() : folder + L"\\" + name;
}

} // namespace

std::vector<std::string> ReadLineHistory(std::size_t limit)
{
    const std::wstring path = PathOf(L"lines");
    if (path.empty())
        return {};
    // FILE_FLAG_OPEN_REPARSE_POINT opens a symbolic link itself instead of following it.
    const File file{::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr)};
    if (file.handle == INVALID_HANDLE_VALUE)
        return {};
    std::string bytes;
    char block[65536];
    DWORD step = 0;
    // At the end of the file ReadFile succeeds with step 0.
    while (::ReadFile(file.handle, block, sizeof block, &step, nullptr) && step > 0)
        bytes.append(block, step);
    return LinesOfHistory(bytes, limit);
}

bool WriteLineHistory(const std::vector<std::string> &lines)
{
    const std::wstring path = PathOf(L"lines");
    const std::wstring newPath = PathOf(L"lines.new");
    if (path.empty())
        return false;
    const std::string bytes = HistoryOfLines(lines);
    bool written = false;
    {
        // The block closes the handle before the move: with share mode 0 the file cannot be
        // renamed while open.
        const File file{
            ::CreateFileW(newPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)};
        if (file.handle == INVALID_HANDLE_VALUE)
            return false;
        DWORD step = 0;
        written = ::WriteFile(file.handle, bytes.data(), static_cast<DWORD>(bytes.size()), &step, nullptr) &&
                  step == bytes.size() && ::FlushFileBuffers(file.handle);
    }
    if (written && ::MoveFileExW(newPath.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    ::DeleteFileW(newPath.c_str());
    return false;
}
