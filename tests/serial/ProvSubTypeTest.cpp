// The kind of device behind a port, from a sysfs tree laid out in a temporary folder.
#include "posix/ProvSubType.h"
#include "serial/Comm.h"
#include "serial/DeviceProvider.h"
#include "serial/PosixDeviceProvider.h"
#include "testing/PtyPair.h"
#include "testing/TempTree.h"

#include <gtest/gtest.h>

namespace {
// The link's target is never created, so the bus and the driver can only come from the text of the
// link: for ttyUSB0 it ends in bus/usb-serial/drivers/ftdi_sio.
void Driver(const TempTree &sysfs, const std::string &tty, const std::string &bus, const std::string &driver)
{
    sysfs.link("class/tty/" + tty + "/device/driver", "../../../../bus/" + bus + "/drivers/" + driver);
}

// A null protocol leaves the file out, to show what happens when it cannot be read. The others end
// in a newline, as sysfs writes them.
void AcmDevice(const TempTree &sysfs, const std::string &tty, const char *protocol)
{
    Driver(sysfs, tty, "usb", "cdc_acm");
    if (protocol)
        sysfs.file("class/tty/" + tty + "/device/bInterfaceProtocol", protocol);
}

TEST(ProvSubType, FromTheDriverOfTheTty)
{
    TempTree sysfs;
    Driver(sysfs, "ttyS0", "platform", "serial8250");
    Driver(sysfs, "ttyS4", "pnp", "serial");
    Driver(sysfs, "ttyS5", "pci", "serial");
    Driver(sysfs, "ttyS6", "platform", "dw-apb-uart");
    Driver(sysfs, "ttyAMA0", "amba", "uart-pl011");
    Driver(sysfs, "ttyUSB0", "usb-serial", "ftdi_sio");
    Driver(sysfs, "ttyUSB1", "usb-serial", "cp210x");
    Driver(sysfs, "ttyUSB2", "usb-serial", "some_new_adapter");
    AcmDevice(sysfs, "ttyACM0", "00\n");
    AcmDevice(sysfs, "ttyACM1", "01\n");
    AcmDevice(sysfs, "ttyACM2", "06\n");
    AcmDevice(sysfs, "ttyACM3", "07\n");
    AcmDevice(sysfs, "ttyACM4", "ff\n");
    AcmDevice(sysfs, "ttyACM5", nullptr);
    Driver(sysfs, "hvc0", "virtio", "virtio_console");
    Driver(sysfs, "ttyX0", "usb", "ftdi_sio");  // an adapter's name, not on the usb-serial bus
    sysfs.file("class/tty/ttyp0/dev", "3:0\n"); // no device behind it
    struct Case {
        const char *tty;
        DWORD subType;
    } const cases[] = {
        {"ttyS0", PST_RS232},       {"ttyS4", PST_RS232},         {"ttyS5", PST_RS232},      {"ttyS6", PST_RS232},
        {"ttyAMA0", PST_RS232},     {"ttyUSB0", PST_RS232},       {"ttyUSB1", PST_RS232},    {"ttyUSB2", PST_RS232},
        {"ttyACM0", PST_RS232},     {"ttyACM1", PST_MODEM},       {"ttyACM2", PST_MODEM},    {"ttyACM3", PST_RS232},
        {"ttyACM4", PST_RS232},     {"ttyACM5", PST_RS232},       {"hvc0", PST_UNSPECIFIED}, {"ttyX0", PST_UNSPECIFIED},
        {"ttyp0", PST_UNSPECIFIED}, {"ttyNone", PST_UNSPECIFIED},
    };
    // On the usb-serial bus an unfamiliar driver still counts as RS-232. For cdc_acm the protocol
    // decides: 01 and 06 give a modem, while 00, 07, ff and a missing file give RS-232. A tty
    // without a device, or one not in the tree at all, is unspecified.
    for (const Case &c : cases)
        EXPECT_EQ(ProvSubTypeOfTty(sysfs.path(), c.tty), c.subType) << c.tty;
}

TEST(ProvSubType, GetCommPropertiesLooksUpTheOpenedTty)
{
    PtyPair pty;
    TempTree sysfs;
    // The sysfs entry has to carry the name after the last slash, so a path such as /dev/pts/5
    // gives 5.
    const std::string tty = pty.slavePath().substr(pty.slavePath().rfind('/') + 1);
    AcmDevice(sysfs, tty, "02\n");
    // A lock folder of its own, so the result does not depend on locks held elsewhere.
    TempTree locks;
    PosixDeviceProvider provider(sysfs.path(), locks.path());
    // Has to be in place before the open below, which goes to the current provider.
    ScopedDeviceProvider use(provider);
    const HANDLE handle =
        CreateFileA(pty.slavePath().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE) << GetLastError();
    COMMPROP prop{};
    EXPECT_TRUE(GetCommProperties(handle, &prop));
    EXPECT_EQ(prop.dwProvSubType, PST_MODEM);
    CloseHandle(handle);
}
} // namespace
