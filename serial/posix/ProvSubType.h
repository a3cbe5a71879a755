#pragma once
#include "platform/WinTypes.h"

#include <string>

// The COMMPROP provider subtype for a tty, from the driver that sysfs names
// under <sysfsRoot>/class/tty/<ttyName>/device/driver:
// - a UART driver of the kernel's serial core (serial8250, serial for PCI and
//   PNP ports, and the common platform ones listed in the source): PST_RS232;
// - any driver of the usb-serial bus (ftdi_sio, cp210x, pl2303, ch341, ...): PST_RS232;
// - cdc_acm: PST_MODEM when its interface speaks AT commands (bInterfaceProtocol
//   01 to 06), PST_RS232 otherwise;
// - a pseudo-terminal (it has no device in sysfs), anything else, or nothing
//   readable: PST_UNSPECIFIED.
DWORD ProvSubTypeOfTty(const std::string &sysfsRoot, const std::string &ttyName);
