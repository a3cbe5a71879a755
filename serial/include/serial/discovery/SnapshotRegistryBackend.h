#pragma once
#include "serial/discovery/RegistryBackend.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct RegistryValue {
    std::string name;
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

// A registry whose keys are read whole when opened: an open key keeps the values
// it had then, as a listing in progress must not shift under the reader.
class SnapshotRegistryBackend : public RegistryBackend {
public:
    DWORD OpenKey(HKEY root, const std::string &subKey, REGSAM access, HKEY *result) override;
    DWORD QueryInfoKey(HKEY key, DWORD *valueCount) override;
    DWORD EnumValue(HKEY key, DWORD index, std::string *name) override;
    DWORD QueryValue(HKEY key, const std::string &name, DWORD *type, BYTE *data, DWORD &dataSize) override;
    DWORD CloseKey(HKEY key) override;

protected:
    // The key's values in enumeration order, or nothing when there is no such key.
    virtual std::optional<std::vector<RegistryValue>> LoadKey(HKEY root, const std::string &subKey) = 0;

private:
    const std::vector<RegistryValue> *Find(HKEY key) const;

    std::map<HKEY, std::vector<RegistryValue>> openKeys_;
    std::uintptr_t nextKey_ = 1;
};
