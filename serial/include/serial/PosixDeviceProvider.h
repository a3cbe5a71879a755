#pragma once
#include "serial/DeviceProvider.h"

// Opens ttys by path: real serial ports and pseudo-terminals. The kind of
// device behind a port is looked up under sysfsRoot ("/sys" on a running
// system) once, at the open. The port's lock file goes to lockFolder
// ("/run/lock" on a running system).
class PosixDeviceProvider : public DeviceProvider {
public:
    PosixDeviceProvider(std::string sysfsRoot, std::string lockFolder);

    DWORD open(const std::string &name, std::unique_ptr<CommDevice> &device) override;

private:
    std::string sysfsRoot_;
    std::string lockFolder_;
};
