/*
 * Hands every caller the same provider, built on the first call.
 */
#include "serial/DeviceProvider.h"

#include "win32/Win32DeviceProvider.h"

DeviceProvider &DefaultDeviceProvider()
{
    static Win32DeviceProvider provider;
    return provider;
}
