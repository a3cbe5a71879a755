#pragma once
// The machine's own device layer, installed for the length of a scope, as the
// program opens ports with it, but looking up the kinds of device in an empty
// sysfs tree and keeping its lock files in a folder of its own: no test leaves
// a lock where the system's serial programs look.
#include "serial/DeviceProvider.h"
#include "serial/PosixDeviceProvider.h"
#include "testing/TempTree.h"

class ScopedPosixDevices {
public:
    ScopedPosixDevices();
    ScopedPosixDevices(const ScopedPosixDevices &) = delete;
    ScopedPosixDevices &operator=(const ScopedPosixDevices &) = delete;

private:
    TempTree sysfs_;
    TempTree locks_;
    PosixDeviceProvider provider_;
    ScopedDeviceProvider use_;
};
