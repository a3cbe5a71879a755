/*
 * Wraps the raw registry calls in a reader that owns at most one open key. OpenKeyReadOnly sets
 * key_, the const getters query through it, and CloseKey, which the destructor also runs, releases
 * it and resets it to null.
 */
#include "serial/discovery/RegistryReader.h"

#include "serial/discovery/ERegistryException.h"

#include <algorithm>

RegistryReader::RegistryReader(RegistryBackend &backend, HKEY root) : backend_(backend), root_(root) {}

RegistryReader::~RegistryReader()
{
    CloseKey();
}

bool RegistryReader::OpenKeyReadOnly(const std::string &path)
{
    HKEY opened = nullptr;
    if (backend_.OpenKey(root_, path, KEY_READ, &opened) != ERROR_SUCCESS)
        return false;
    // Comes after the new key has opened: closing first would lose the current key when the open
    // fails.
    CloseKey();
    key_ = opened;
    return true;
}

std::vector<std::string> RegistryReader::GetValueNames() const
{
    std::vector<std::string> names;
    DWORD count = 0;
    if (backend_.QueryInfoKey(key_, &count) != ERROR_SUCCESS)
        return names;
    for (DWORD i = 0; i < count; ++i) {
        std::string name;
        // The key lost values since it was queried: what is left is all there is.
        if (backend_.EnumValue(key_, i, &name) != ERROR_SUCCESS)
            break;
        names.push_back(name);
    }
    return names;
}

std::string RegistryReader::ReadString(const std::string &name) const
{
    DWORD size = 0;
    // A null buffer asks for the size alone. A value of size 0 returns here before the type check,
    // so it never throws, whatever its type.
    if (backend_.QueryValue(key_, name, nullptr, nullptr, size) != ERROR_SUCCESS || size == 0)
        return {};
    std::vector<BYTE> data(size);
    DWORD type = REG_NONE;
    // A value that grew since the size was asked for no longer fits and ends in the exception.
    if (backend_.QueryValue(key_, name, &type, data.data(), size) != ERROR_SUCCESS)
        throw ERegistryException("Failed to get data for '" + name + "'");
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        throw ERegistryException("Invalid data type for '" + name + "'");
    const auto begin = data.begin();
    // size now holds what the second call reported, so a value that shrank is cut at its new end.
    // Data without a NUL is taken whole.
    return std::string(begin, std::find(begin, begin + size, BYTE{0}));
}

void RegistryReader::CloseKey()
{
    if (key_ == nullptr)
        return;
    backend_.CloseKey(key_);
    key_ = nullptr;
}
