#include "serial/DeviceProvider.h"
#include "serial/PosixDeviceProvider.h"

#include <sys/stat.h>

namespace {
// Where the serial programs of the system look for each other's locks.
std::string LockFolder()
{
    struct stat st;
    return stat("/run/lock", &st) == 0 && S_ISDIR(st.st_mode) ? "/run/lock" : "/var/lock";
}
} // namespace

DeviceProvider &DefaultDeviceProvider()
{
    static PosixDeviceProvider provider("/sys", LockFolder());
    return provider;
}
