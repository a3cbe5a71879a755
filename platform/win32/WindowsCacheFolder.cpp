/*
 * Takes the parent from the environment and tries to create the folder outright, without looking
 * for it first.
 */
#include "platform/WindowsCacheFolder.h"

#include "platform/WindowsHeader.h"

#include <cstdlib>

std::wstring OwnCacheFolder()
{
    const wchar_t *local = _wgetenv(L"LOCALAPPDATA");
    if (!local || !*local)
        return {};
    const std::wstring folder = std::wstring(local) + L"\\morvik";
    // A name already there counts as success, so later runs get the same path.
    if (!::CreateDirectoryW(folder.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS)
        return {};
    return folder;
}
