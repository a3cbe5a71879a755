#pragma once
#include "serial/CommDevice.h"

#include <memory>
#include <string>

// Opens devices by name for CreateFileA. The default one reaches the real
// devices of the system; tests put a fake in its place.
class DeviceProvider {
public:
    virtual ~DeviceProvider() = default;
    // On success fills device and returns ERROR_SUCCESS; otherwise returns the code.
    virtual DWORD open(const std::string &name, std::unique_ptr<CommDevice> &device) = 0;
};

DeviceProvider &DefaultDeviceProvider();
DeviceProvider &CurrentDeviceProvider();
// nullptr puts the default back. Returns the provider it replaces.
DeviceProvider *SetDeviceProvider(DeviceProvider *provider);

// Installs a provider for the length of a scope and puts the previous one back.
class ScopedDeviceProvider {
public:
    explicit ScopedDeviceProvider(DeviceProvider &provider);
    ~ScopedDeviceProvider();
    ScopedDeviceProvider(const ScopedDeviceProvider &) = delete;
    ScopedDeviceProvider &operator=(const ScopedDeviceProvider &) = delete;

private:
    DeviceProvider *previous_;
};
