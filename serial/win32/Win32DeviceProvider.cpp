/*
 * Opens a port by name and hands the device over only after its start has succeeded.
 */
#include "win32/Win32DeviceProvider.h"

#include "win32/Win32CommDevice.h"

namespace {
// COM10 and above open only through the device namespace.
std::string DevicePath(const std::string &name)
{
    // "COM12" becomes "\\.\COM12"; a name that already begins with two backslashes passes
    // unchanged.
    return name.rfind("\\\\", 0) == 0 ? name : "\\\\.\\" + name;
}
} // namespace

DWORD Win32DeviceProvider::open(const std::string &name, std::unique_ptr<CommDevice> &device)
{
    const HANDLE port = ::CreateFileA(DevicePath(name).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_OVERLAPPED, nullptr);
    if (port == INVALID_HANDLE_VALUE)
        return ::GetLastError();
    // The device owns the handle from here, so a failed start closes it on return.
    auto opened = std::make_unique<Win32CommDevice>(port);
    if (const DWORD code = opened->start())
        return code;
    device = std::move(opened);
    return ERROR_SUCCESS;
}
