#pragma once
// The raw registry calls the reader is built on, in the shape of advapi32's
// RegOpenKeyEx, RegQueryInfoKey, RegEnumValue, RegQueryValueEx and RegCloseKey:
// every call returns ERROR_SUCCESS or a Windows system error code (advapi32 has
// them as LONG).
#include "serial/discovery/RegistryTypes.h"

#include <string>

class RegistryBackend {
public:
    virtual ~RegistryBackend() = default;

    virtual DWORD OpenKey(HKEY root, const std::string &subKey, REGSAM access, HKEY *result) = 0;
    virtual DWORD QueryInfoKey(HKEY key, DWORD *valueCount) = 0;
    // ERROR_NO_MORE_ITEMS past the last value.
    virtual DWORD EnumValue(HKEY key, DWORD index, std::string *name) = 0;
    // With data null only the type and the size are asked for. Otherwise dataSize
    // holds the buffer's size on entry and the size of the data on return; a buffer
    // too small gives ERROR_MORE_DATA.
    virtual DWORD QueryValue(HKEY key, const std::string &name, DWORD *type, BYTE *data, DWORD &dataSize) = 0;
    virtual DWORD CloseKey(HKEY key) = 0;
};
