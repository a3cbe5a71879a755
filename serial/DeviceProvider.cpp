/*
 * Keeps one process-wide pointer to the device provider, which it does not own; while that is
 * null, the default provider serves.
 */
#include "serial/DeviceProvider.h"

namespace {
DeviceProvider *installed = nullptr;
}

DeviceProvider &CurrentDeviceProvider()
{
    return installed ? *installed : DefaultDeviceProvider();
}

DeviceProvider *SetDeviceProvider(DeviceProvider *provider)
{
    DeviceProvider *previous = installed;
    installed = provider;
    return previous;
}

ScopedDeviceProvider::ScopedDeviceProvider(DeviceProvider &provider) : previous_(SetDeviceProvider(&provider)) {}

// Restores the previous provider, so nested scopes must end in reverse order.
ScopedDeviceProvider::~ScopedDeviceProvider()
{
    SetDeviceProvider(previous_);
}
