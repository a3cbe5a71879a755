/*
 * Finds fake devices by name: asking for one creates it on first use, while opening creates
 * nothing and reports an unknown name as an error.
 */
#include "testing/FakeDeviceProvider.h"

FakeDevice &FakeDeviceProvider::device(const std::string &name)
{
    std::shared_ptr<FakeDevice> &device = devices_[name];
    if (!device)
        device = std::make_shared<FakeDevice>();
    return *device;
}

DWORD FakeDeviceProvider::open(const std::string &name, std::unique_ptr<CommDevice> &device)
{
    auto it = devices_.find(name);
    return it == devices_.end() ? ERROR_FILE_NOT_FOUND : it->second->open(device);
}
