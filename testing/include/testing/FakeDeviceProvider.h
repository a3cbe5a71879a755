#pragma once
#include "serial/DeviceProvider.h"
#include "testing/FakeDevice.h"

// Holds fake devices by name. Install it for a scope with
// ScopedDeviceProvider; a name it does not hold opens with ERROR_FILE_NOT_FOUND.
class FakeDeviceProvider : public DeviceProvider {
public:
    // The device under that name, made on first use.
    FakeDevice &device(const std::string &name);
    // The device goes away: its name opens with ERROR_FILE_NOT_FOUND until
    // device() makes a new one under it; a handle still open keeps the old one.
    void unplug(const std::string &name) { devices_.erase(name); }

    DWORD open(const std::string &name, std::unique_ptr<CommDevice> &device) override;

private:
    std::map<std::string, std::shared_ptr<FakeDevice>> devices_;
};
