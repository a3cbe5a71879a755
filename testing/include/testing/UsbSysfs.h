#pragma once
// USB serial devices in a sysfs tree of a test's own, laid out as the kernel
// lays out a usb-serial adapter: the USB device under its port's name, an
// interface below it, the tty below that, and class/tty linking to the tty.
#include "serial/discovery/UsbIdentity.h"
#include "testing/TempTree.h"

#include <string>

// Plugs in the device with that identity as the tty.
void PlugUsbTty(const TempTree &sysfs, const std::string &tty, const UsbIdentity &identity);
// A tty that is no USB device, such as the 8250 port ttyS0.
void PlugPlatformTty(const TempTree &sysfs, const std::string &tty);
// The tty goes, as when its device is unplugged.
void UnplugTty(const TempTree &sysfs, const std::string &tty);
