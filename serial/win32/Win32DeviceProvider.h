#pragma once
#include "serial/DeviceProvider.h"

// Opens COM ports by their registry names ("COM5"), or by a full device path
// ("\\.\COM5"), for exclusive use.
class Win32DeviceProvider : public DeviceProvider {
public:
    DWORD open(const std::string &name, std::unique_ptr<CommDevice> &device) override;
};
