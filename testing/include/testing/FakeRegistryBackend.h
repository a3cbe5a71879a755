/*
 * Declares an in-memory registry whose queries can be made to fail, and builders for its values. A
 * test adds keys and chooses failures, then the code under test comes in through the overridden
 * calls; afterwards the recorded access and open count can be checked.
 */
#pragma once
#include "serial/discovery/SnapshotRegistryBackend.h"

#include <map>
#include <set>
#include <string>
#include <vector>

// Keys under HKEY_LOCAL_MACHINE held in memory, with values that can be made to
// fail their size query or their read.
class FakeRegistryBackend : public SnapshotRegistryBackend {
public:
    void AddKey(const std::string &path);
    void AddValue(const std::string &path, RegistryValue value);
    // Matches the value name under every key, and stays in force for the object's lifetime.
    void FailSizeQuery(const std::string &valueName);
    void FailRead(const std::string &valueName);
    void FailInfoQueries();

    // The access mask of the latest OpenKey, recorded even when that open failed.
    REGSAM lastAccess() const { return lastAccess_; }
    // Successful opens less successful closes: 0 once every opened key has been closed.
    int openKeys() const { return openKeys_; }

    DWORD OpenKey(HKEY root, const std::string &subKey, REGSAM access, HKEY *result) override;
    DWORD QueryInfoKey(HKEY key, DWORD *valueCount) override;
    DWORD QueryValue(HKEY key, const std::string &name, DWORD *type, BYTE *data, DWORD &dataSize) override;
    DWORD CloseKey(HKEY key) override;

protected:
    // A missing key gives nullopt, while a key without values gives an empty vector.
    std::optional<std::vector<RegistryValue>> LoadKey(HKEY root, const std::string &subKey) override;

private:
    // Values stay in the order added, and adding a name twice keeps both.
    std::map<std::string, std::vector<RegistryValue>> keys_;
    std::set<std::string> sizeQueryFails_;
    std::set<std::string> readFails_;
    bool infoQueryFails_ = false;
    REGSAM lastAccess_ = 0;
    int openKeys_ = 0;
};

// Values as the registry stores them: strings with their final NUL.
RegistryValue StringValue(const std::string &name, const std::string &text);
RegistryValue ExpandStringValue(const std::string &name, const std::string &text);
RegistryValue DwordValue(const std::string &name, DWORD number);
// Has a type but no data bytes, not even the NUL an empty StringValue carries.
RegistryValue EmptyValue(const std::string &name, DWORD type);
RegistryValue RawValue(const std::string &name, DWORD type, const std::string &bytes);
