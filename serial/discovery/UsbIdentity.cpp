#include "serial/discovery/UsbIdentity.h"

#include <fstream>

namespace fs = std::filesystem;

namespace {

// The first word of a sysfs attribute; empty when it is missing.
std::string Attribute(const fs::path &file)
{
    std::ifstream in(file);
    std::string word;
    in >> word;
    return word;
}

} // namespace

bool SameUsbDevice(const UsbIdentity &a, const UsbIdentity &b)
{
    if (a.vendor != b.vendor || a.product != b.product || a.interface != b.interface)
        return false;
    if (!a.serial.empty() || !b.serial.empty())
        return a.serial == b.serial;
    return a.port == b.port;
}

// The tty's device is the USB interface or a port below it; the USB device,
// the first folder above that holds idVendor, names the port it sits in.
std::optional<UsbIdentity> UsbIdentityOfTty(const fs::path &sysfsRoot, const std::string &ttyName)
{
    std::error_code error;
    const fs::path device = fs::canonical(sysfsRoot / "class" / "tty" / ttyName / "device", error);
    if (error)
        return std::nullopt;
    const fs::path root = fs::canonical(sysfsRoot, error);
    std::string interface;
    for (fs::path at = device; !error && at != root && at.has_relative_path(); at = at.parent_path()) {
        if (interface.empty())
            interface = Attribute(at / "bInterfaceNumber");
        const std::string vendor = Attribute(at / "idVendor");
        if (vendor.empty())
            continue;
        return UsbIdentity{vendor, Attribute(at / "idProduct"), Attribute(at / "serial"), at.filename().string(),
                           interface};
    }
    return std::nullopt;
}

std::string TtyNameOfPath(const std::string &path)
{
    std::error_code error;
    const fs::path resolved = fs::canonical(path, error);
    const std::string full = error ? path : resolved.string();
    return full.substr(full.rfind('/') + 1);
}
