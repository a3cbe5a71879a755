#include "DeviceProvider.h"
#include "PosixDeviceProvider.h"

DeviceProvider &DefaultDeviceProvider()
{
    static PosixDeviceProvider provider("/sys");
    return provider;
}
