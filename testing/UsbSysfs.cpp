/*
 * Builds the part of a sysfs tree that describes a tty: its device folders with their attribute
 * files, and a class/tty link leading to them. Unplugging moves the link and the device folder out
 * of the way together.
 */
#include "testing/UsbSysfs.h"

#include <filesystem>
#include <iterator>

namespace {

// Where each tty's own folder is, for the unplug.
std::string DeviceFolder(const std::string &tty)
{
    return "devices/" + tty;
}

} // namespace

void PlugUsbTty(const TempTree &sysfs, const std::string &tty, const UsbIdentity &identity)
{
    // Each tty gets a device root of its own, so unplugging one leaves the others' folders in
    // place, even with the same port.
    const std::string usb = DeviceFolder(tty) + "/pci0000:00/usb1/" + identity.port;
    sysfs.file(usb + "/idVendor", identity.vendor + "\n");
    sysfs.file(usb + "/idProduct", identity.product + "\n");
    // An empty serial leaves the file out, so a reader meets a missing attribute and not a blank
    // one.
    if (!identity.serial.empty())
        sysfs.file(usb + "/serial", identity.serial + "\n");
    // Port "1-2" with interface "00" gives the folder name "1-2:1.00".
    const std::string interface = usb + "/" + identity.port + ":1." + identity.interface;
    sysfs.file(interface + "/bInterfaceNumber", identity.interface + "\n");
    const std::string ttyFolder = interface + "/" + tty + "/tty/" + tty;
    sysfs.file(ttyFolder + "/dev", "188:0\n");
    // Resolved from the tty's folder, this leads to the folder named after the tty just below the
    // interface.
    sysfs.link(ttyFolder + "/device", "../..");
    // The link sits in class/tty, so two levels up is the root of the tree.
    sysfs.link("class/tty/" + tty, "../../" + ttyFolder);
}

void PlugPlatformTty(const TempTree &sysfs, const std::string &tty)
{
    const std::string ttyFolder = DeviceFolder(tty) + "/platform/serial8250/tty/" + tty;
    sysfs.file(ttyFolder + "/dev", "4:64\n");
    // Two levels up is the serial8250 folder here, with no USB attributes on the way.
    sysfs.link(ttyFolder + "/device", "../..");
    sysfs.link("class/tty/" + tty, "../../" + ttyFolder);
}

// Moved aside rather than removed: a tty plugged in later never gets the
// entry's inode, as it never does in sysfs.
void UnplugTty(const TempTree &sysfs, const std::string &tty)
{
    namespace fs = std::filesystem;
    const fs::path root = sysfs.path();
    const fs::path aside = root / "unplugged";
    fs::create_directories(aside);
    // The number of entries already set aside is the next free name: 0, then 1, so the same tty
    // can be unplugged repeatedly.
    const auto gone = std::distance(fs::directory_iterator(aside), fs::directory_iterator());
    fs::create_directories(aside / std::to_string(gone));
    // Renaming a symlink moves the link itself and leaves its target alone.
    fs::rename(root / "class" / "tty" / tty, aside / std::to_string(gone) / "link");
    fs::rename(root / DeviceFolder(tty), aside / std::to_string(gone) / "device");
}
