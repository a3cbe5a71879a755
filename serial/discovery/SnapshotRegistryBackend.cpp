/*
 * Answers registry calls from values held in memory. OpenKey takes them from LoadKey and files
 * them under a new handle; the other calls find them there through Find, so an open key shows the
 * same values until CloseKey drops them. Opening the path again calls LoadKey anew.
 */
#include "serial/discovery/SnapshotRegistryBackend.h"

#include <algorithm>

DWORD SnapshotRegistryBackend::OpenKey(HKEY root, const std::string &subKey, REGSAM, HKEY *result)
{
    auto values = LoadKey(root, subKey);
    if (!values)
        return ERROR_FILE_NOT_FOUND;
    // The handle is only a counter value and points to nothing; it serves as the lookup key in
    // openKeys_.
    const HKEY key = reinterpret_cast<HKEY>(nextKey_++);
    openKeys_.emplace(key, std::move(*values));
    *result = key;
    return ERROR_SUCCESS;
}

DWORD SnapshotRegistryBackend::QueryInfoKey(HKEY key, DWORD *valueCount)
{
    const auto *values = Find(key);
    if (values == nullptr)
        return ERROR_INVALID_HANDLE;
    *valueCount = static_cast<DWORD>(values->size());
    return ERROR_SUCCESS;
}

DWORD SnapshotRegistryBackend::EnumValue(HKEY key, DWORD index, std::string *name)
{
    const auto *values = Find(key);
    if (values == nullptr)
        return ERROR_INVALID_HANDLE;
    if (index >= values->size())
        return ERROR_NO_MORE_ITEMS;
    *name = (*values)[index].name;
    return ERROR_SUCCESS;
}

DWORD SnapshotRegistryBackend::QueryValue(HKEY key, const std::string &name, DWORD *type, BYTE *data, DWORD &dataSize)
{
    const auto *values = Find(key);
    if (values == nullptr)
        return ERROR_INVALID_HANDLE;
    const auto value =
        std::find_if(values->begin(), values->end(), [&](const RegistryValue &v) { return v.name == name; });
    if (value == values->end())
        return ERROR_FILE_NOT_FOUND;
    if (type != nullptr)
        *type = value->type;
    const DWORD size = static_cast<DWORD>(value->data.size());
    // Saved because the next line overwrites the caller's buffer size.
    const DWORD room = dataSize;
    // Set before the checks below, so a null or short buffer still learns the size needed. With 11
    // bytes of data and room for 4, dataSize becomes 11, nothing is copied and the result is
    // ERROR_MORE_DATA.
    dataSize = size;
    if (data == nullptr)
        return ERROR_SUCCESS;
    if (room < size)
        return ERROR_MORE_DATA;
    std::copy(value->data.begin(), value->data.end(), data);
    return ERROR_SUCCESS;
}

DWORD SnapshotRegistryBackend::CloseKey(HKEY key)
{
    // A second close of the same handle erases nothing and so reports ERROR_INVALID_HANDLE.
    return openKeys_.erase(key) == 1 ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

const std::vector<RegistryValue> *SnapshotRegistryBackend::Find(HKEY key) const
{
    const auto found = openKeys_.find(key);
    // The pointer leads into openKeys_ and is dead once that key is closed.
    return found == openKeys_.end() ? nullptr : &found->second;
}
