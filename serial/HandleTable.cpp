/*
 * Maps numeric handles to the devices they own. AddDevice takes ownership, FindDevice lends a
 * plain pointer valid until removal, and RemoveDevice hands ownership back.
 */
#include "HandleTable.h"

#include <cstdint>
#include <map>

namespace {
std::map<std::uintptr_t, std::unique_ptr<CommDevice>> &Devices()
{
    static std::map<std::uintptr_t, std::unique_ptr<CommDevice>> table;
    return table;
}

// Multiples of 4 like kernel handles; 0 is never handed out.
std::uintptr_t lastHandle = 0;
} // namespace

HANDLE AddDevice(std::unique_ptr<CommDevice> device)
{
    // Counts up before use, so the first handle is 4, and removal never lowers it.
    lastHandle += 4;
    Devices()[lastHandle] = std::move(device);
    return reinterpret_cast<HANDLE>(lastHandle);
}

CommDevice *FindDevice(HANDLE handle)
{
    auto it = Devices().find(reinterpret_cast<std::uintptr_t>(handle));
    return it == Devices().end() ? nullptr : it->second.get();
}

std::unique_ptr<CommDevice> RemoveDevice(HANDLE handle)
{
    auto it = Devices().find(reinterpret_cast<std::uintptr_t>(handle));
    if (it == Devices().end())
        return nullptr;
    // Moved out before the erase, which would otherwise destroy the device with its entry.
    std::unique_ptr<CommDevice> device = std::move(it->second);
    Devices().erase(it);
    return device;
}
