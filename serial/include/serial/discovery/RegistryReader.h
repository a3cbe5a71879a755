#pragma once
#include "serial/discovery/RegistryBackend.h"

#include <string>
#include <vector>

// Reads one key at a time below a fixed root, asking for read access only: full
// access is refused to ordinary users on Windows, who would then find no ports.
class RegistryReader {
public:
    RegistryReader(RegistryBackend &backend, HKEY root);
    ~RegistryReader();
    RegistryReader(const RegistryReader &) = delete;
    RegistryReader &operator=(const RegistryReader &) = delete;

    // Never creates the key. On failure the key open before stays current.
    bool OpenKeyReadOnly(const std::string &path);
    // In enumeration order; empty when no key is open or it cannot be queried.
    std::vector<std::string> GetValueNames() const;
    // Empty when the value's size cannot be had or is 0; text up to the first NUL
    // for REG_SZ and REG_EXPAND_SZ, not expanded. Throws ERegistryException when
    // the data cannot be read or is of any other type.
    std::string ReadString(const std::string &name) const;
    void CloseKey();

private:
    RegistryBackend &backend_;
    HKEY root_;
    HKEY key_ = nullptr;
};
