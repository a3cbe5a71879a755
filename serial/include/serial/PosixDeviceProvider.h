#pragma once
#include "serial/DeviceProvider.h"

// Opens ttys by path: real serial ports and pseudo-terminals. The kind of
// device behind a port is looked up under sysfsRoot ("/sys" on a running
// system) once, at the open.
class PosixDeviceProvider : public DeviceProvider {
public:
    explicit PosixDeviceProvider(std::string sysfsRoot);

    DWORD open(const std::string &name, std::unique_ptr<CommDevice> &device) override;

private:
    std::string sysfsRoot_;
};
