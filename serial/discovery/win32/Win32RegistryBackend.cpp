/*
 * Forwards each registry call to the ANSI function of advapi32 and returns its LONG code as a
 * DWORD. It keeps no state, so the handles are the system's own and the caller must close them.
 * EnumValue alone needs two steps, as it must size a buffer for the name first.
 */
#include "win32/Win32RegistryBackend.h"

#include <vector>

DWORD Win32RegistryBackend::OpenKey(HKEY root, const std::string &subKey, REGSAM access, HKEY *result)
{
    return static_cast<DWORD>(::RegOpenKeyExA(root, subKey.c_str(), 0, access, result));
}

DWORD Win32RegistryBackend::QueryInfoKey(HKEY key, DWORD *valueCount)
{
    return static_cast<DWORD>(::RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, valueCount,
                                                 nullptr, nullptr, nullptr, nullptr));
}

DWORD Win32RegistryBackend::EnumValue(HKEY key, DWORD index, std::string *name)
{
    DWORD longest = 0;
    if (const LONG code = ::RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                             &longest, nullptr, nullptr, nullptr))
        return static_cast<DWORD>(code);
    // The reported length leaves out the terminating NUL: a longest name of 15 characters needs
    // 16.
    std::vector<char> buffer(longest + 1);
    // Goes in as the buffer's size with the NUL and comes back as the name's length without it.
    DWORD length = static_cast<DWORD>(buffer.size());
    const LONG code = ::RegEnumValueA(key, index, buffer.data(), &length, nullptr, nullptr, nullptr, nullptr);
    // On failure the caller's string is left as it was.
    if (code == ERROR_SUCCESS)
        name->assign(buffer.data(), length);
    return static_cast<DWORD>(code);
}

DWORD Win32RegistryBackend::QueryValue(HKEY key, const std::string &name, DWORD *type, BYTE *data, DWORD &dataSize)
{
    return static_cast<DWORD>(::RegQueryValueExA(key, name.c_str(), nullptr, type, data, &dataSize));
}

DWORD Win32RegistryBackend::CloseKey(HKEY key)
{
    return static_cast<DWORD>(::RegCloseKey(key));
}
