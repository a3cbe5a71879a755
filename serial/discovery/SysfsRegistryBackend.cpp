#include "serial/discovery/SysfsRegistryBackend.h"

#include "serial/discovery/NaturalOrder.h"
#include "serial/discovery/SerialCommKey.h"

#include <algorithm>
#include <cctype>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Registry paths compare without regard to case.
bool SamePath(const std::string &a, const std::string &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// A serial-core driver keeps a port slot for every possible line; a slot with no
// hardware behind it reads as type 0 (the 8250 driver's ttyS1 to ttyS31 on most PCs).
bool IsEmptyUartSlot(const fs::path &tty)
{
    std::ifstream typeFile(tty / "type");
    int type = -1;
    return typeFile >> type && type == 0;
}

// Consoles, pseudo-terminals and the like have no device behind them.
bool HasDevice(const fs::path &tty)
{
    std::error_code error;
    return fs::exists(tty / "device", error);
}

std::vector<std::string> RegisteredPorts(const fs::path &classTty)
{
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(classTty, error), end; !error && it != end; it.increment(error)) {
        const fs::path &tty = it->path();
        if (HasDevice(tty) && !IsEmptyUartSlot(tty))
            names.push_back(tty.filename().string());
    }
    std::sort(names.begin(), names.end(), NaturalLess);
    return names;
}

RegistryValue PortValue(const std::string &tty)
{
    const std::string path = "/dev/" + tty;
    RegistryValue value{tty, REG_SZ, std::vector<BYTE>(path.begin(), path.end())};
    value.data.push_back(0);
    return value;
}

} // namespace

SysfsRegistryBackend::SysfsRegistryBackend(fs::path sysfsRoot) : sysfsRoot_(std::move(sysfsRoot)) {}

std::optional<std::vector<RegistryValue>> SysfsRegistryBackend::LoadKey(HKEY root, const std::string &subKey)
{
    if (root != HKEY_LOCAL_MACHINE || !SamePath(subKey, SerialCommKey))
        return std::nullopt;
    std::vector<RegistryValue> values;
    for (const auto &tty : RegisteredPorts(sysfsRoot_ / "class" / "tty"))
        values.push_back(PortValue(tty));
    return values;
}
