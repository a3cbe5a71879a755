#pragma once
#include "serial/discovery/RegistryBackend.h"

// advapi32's registry itself; names and string data are taken in the ANSI
// code page, as the rest of the program takes its texts.
class Win32RegistryBackend : public RegistryBackend {
public:
    DWORD OpenKey(HKEY root, const std::string &subKey, REGSAM access, HKEY *result) override;
    DWORD QueryInfoKey(HKEY key, DWORD *valueCount) override;
    DWORD EnumValue(HKEY key, DWORD index, std::string *name) override;
    DWORD QueryValue(HKEY key, const std::string &name, DWORD *type, BYTE *data, DWORD &dataSize) override;
    DWORD CloseKey(HKEY key) override;
};
