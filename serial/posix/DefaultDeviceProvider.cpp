#include "serial/DeviceProvider.h"
#include "serial/PosixDeviceProvider.h"

DeviceProvider &DefaultDeviceProvider()
{
    static PosixDeviceProvider provider("/sys");
    return provider;
}
