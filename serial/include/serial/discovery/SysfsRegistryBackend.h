#pragma once
#include "serial/discovery/SnapshotRegistryBackend.h"

#include <filesystem>

// Answers the serial-port key under HKEY_LOCAL_MACHINE from the serial ports the
// kernel has registered under <sysfs root>/class/tty; there is no other key. Each
// value is named after its tty ("ttyUSB0") and holds, as REG_SZ, the device path
// the device layer opens ("/dev/ttyUSB0"). The values follow the natural order of
// their names. The tree is read afresh on every open.
class SysfsRegistryBackend : public SnapshotRegistryBackend {
public:
    explicit SysfsRegistryBackend(std::filesystem::path sysfsRoot);

protected:
    std::optional<std::vector<RegistryValue>> LoadKey(HKEY root, const std::string &subKey) override;

private:
    std::filesystem::path sysfsRoot_;
};
