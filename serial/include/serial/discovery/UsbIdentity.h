#pragma once
// Who a USB serial device is, read from sysfs: what lets a port that was
// unplugged be found again under whatever name the kernel gives it next.
#include <filesystem>
#include <optional>
#include <string>

struct UsbIdentity {
    std::string vendor;
    std::string product;
    // Empty when the device has none.
    std::string serial;
    // Where it is plugged in, as the kernel names the USB device ("1-1.4").
    std::string port;
    // Which of the device's interfaces carries the tty ("00"): a multi-port
    // adapter has one tty per interface under a single serial number.
    std::string interface;
};

// The same device: vendor, product and interface agree, and so does the serial
// number, or, where neither has one, the USB port it is plugged into.
bool SameUsbDevice(const UsbIdentity &a, const UsbIdentity &b);

// The identity of the USB device behind the tty, or none when it is no USB
// device or sysfs does not list it.
std::optional<UsbIdentity> UsbIdentityOfTty(const std::filesystem::path &sysfsRoot, const std::string &ttyName);

// The kernel's name of the tty a device path leads to ("ttyUSB0" for
// /dev/serial/by-id/... links): its last component once links are resolved.
std::string TtyNameOfPath(const std::string &path);
