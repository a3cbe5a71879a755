/*
 * Keeps registry keys in memory and feeds them to the snapshot backend through LoadKey. The two
 * query overrides can refuse with ERROR_ACCESS_DENIED before the base class is asked, and the
 * count of open keys moves only when the base reports success. The free functions turn names and
 * contents into the raw bytes of a value.
 */
#include "testing/FakeRegistryBackend.h"

void FakeRegistryBackend::AddKey(const std::string &path)
{
    // Indexing alone creates the key with no values; a key already there keeps what it holds.
    keys_[path];
}

void FakeRegistryBackend::AddValue(const std::string &path, RegistryValue value)
{
    keys_[path].push_back(std::move(value));
}

void FakeRegistryBackend::FailSizeQuery(const std::string &valueName)
{
    sizeQueryFails_.insert(valueName);
}

void FakeRegistryBackend::FailRead(const std::string &valueName)
{
    readFails_.insert(valueName);
}

void FakeRegistryBackend::FailInfoQueries()
{
    infoQueryFails_ = true;
}

DWORD FakeRegistryBackend::OpenKey(HKEY root, const std::string &subKey, REGSAM access, HKEY *result)
{
    lastAccess_ = access;
    const DWORD status = SnapshotRegistryBackend::OpenKey(root, subKey, access, result);
    if (status == ERROR_SUCCESS)
        ++openKeys_;
    return status;
}

DWORD FakeRegistryBackend::QueryInfoKey(HKEY key, DWORD *valueCount)
{
    if (infoQueryFails_)
        return ERROR_ACCESS_DENIED;
    return SnapshotRegistryBackend::QueryInfoKey(key, valueCount);
}

DWORD FakeRegistryBackend::QueryValue(HKEY key, const std::string &name, DWORD *type, BYTE *data, DWORD &dataSize)
{
    // A null data pointer marks the call that only asks for the size, so either half of a
    // size-then-read sequence can be made to fail by itself.
    const auto &failing = data == nullptr ? sizeQueryFails_ : readFails_;
    if (failing.count(name) != 0)
        return ERROR_ACCESS_DENIED;
    return SnapshotRegistryBackend::QueryValue(key, name, type, data, dataSize);
}

DWORD FakeRegistryBackend::CloseKey(HKEY key)
{
    const DWORD status = SnapshotRegistryBackend::CloseKey(key);
    if (status == ERROR_SUCCESS)
        --openKeys_;
    return status;
}

std::optional<std::vector<RegistryValue>> FakeRegistryBackend::LoadKey(HKEY root, const std::string &subKey)
{
    const auto key = keys_.find(subKey);
    // The stored paths carry no root, so it is checked here; the path must match exactly, case
    // included.
    if (root != HKEY_LOCAL_MACHINE || key == keys_.end())
        return std::nullopt;
    return key->second;
}

RegistryValue RawValue(const std::string &name, DWORD type, const std::string &bytes)
{
    return RegistryValue{name, type, std::vector<BYTE>(bytes.begin(), bytes.end())};
}

RegistryValue StringValue(const std::string &name, const std::string &text)
{
    // The added NUL counts towards the size: "COM3" is stored as 5 bytes.
    return RawValue(name, REG_SZ, text + '\0');
}

RegistryValue ExpandStringValue(const std::string &name, const std::string &text)
{
    return RawValue(name, REG_EXPAND_SZ, text + '\0');
}

RegistryValue DwordValue(const std::string &name, DWORD number)
{
    std::string bytes;
    // Lowest byte first: 0x01020304 becomes 04 03 02 01.
    for (int shift = 0; shift < 32; shift += 8)
        bytes += static_cast<char>((number >> shift) & 0xFF);
    return RawValue(name, REG_DWORD, bytes);
}

RegistryValue EmptyValue(const std::string &name, DWORD type)
{
    return RawValue(name, type, "");
}
