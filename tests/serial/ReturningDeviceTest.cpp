// Where an unplugged port's device is looked for: its own path, or for a USB
// device a tty that sysfs lists with the same identity, whatever its name.
#include "serial/discovery/ReturningDevice.h"
#include "testing/UsbSysfs.h"

#include <gtest/gtest.h>

namespace {

using Paths = std::vector<std::string>;

const UsbIdentity kAdapter{"0403", "6001", "A50285BI", "1-1.2", "00"};

UsbIdentity With(UsbIdentity identity, std::string UsbIdentity::*field, std::string value)
{
    identity.*field = std::move(value);
    return identity;
}

TEST(UsbIdentity, IsReadFromTheUsbDeviceAboveTheTty)
{
    TempTree sysfs;
    PlugUsbTty(sysfs, "ttyUSB0", kAdapter);
    PlugPlatformTty(sysfs, "ttyS0");

    const std::optional<UsbIdentity> identity = UsbIdentityOfTty(sysfs.path(), "ttyUSB0");
    ASSERT_TRUE(identity);
    EXPECT_EQ(identity->vendor, "0403");
    EXPECT_EQ(identity->product, "6001");
    EXPECT_EQ(identity->serial, "A50285BI");
    EXPECT_EQ(identity->port, "1-1.2");
    EXPECT_EQ(identity->interface, "00");
    EXPECT_FALSE(UsbIdentityOfTty(sysfs.path(), "ttyS0"));
    EXPECT_FALSE(UsbIdentityOfTty(sysfs.path(), "ttyUSB9"));
}

// The device at /dev/ttyUSB0 is unplugged and a device comes back as ttyUSB1.
TEST(ReturningDevice, IsFoundUnderANewNameByItsIdentity)
{
    const UsbIdentity noSerial = With(kAdapter, &UsbIdentity::serial, "");
    struct Case {
        const char *what;
        UsbIdentity before;
        UsbIdentity after;
        bool found;
    } const cases[] = {
        {"same serial number, another port", kAdapter, With(kAdapter, &UsbIdentity::port, "2-3"), true},
        {"no serial number, same port", noSerial, noSerial, true},
        {"no serial number, another port", noSerial, With(noSerial, &UsbIdentity::port, "2-3"), false},
        {"another serial number", kAdapter, With(kAdapter, &UsbIdentity::serial, "A50285BJ"), false},
        {"a serial number where there was none", noSerial, kAdapter, false},
        {"another vendor", kAdapter, With(kAdapter, &UsbIdentity::vendor, "10c4"), false},
        {"another product", kAdapter, With(kAdapter, &UsbIdentity::product, "6010"), false},
        {"another port of the same adapter", kAdapter, With(kAdapter, &UsbIdentity::interface, "01"), false},
    };
    for (const Case &c : cases) {
        TempTree sysfs;
        PlugUsbTty(sysfs, "ttyUSB0", c.before);
        ReturningDevice device(sysfs.path(), "/dev/ttyUSB0", 1);
        UnplugTty(sysfs, "ttyUSB0");
        EXPECT_EQ(device.places(), Paths{}) << c.what;

        PlugUsbTty(sysfs, "ttyUSB1", c.after);
        EXPECT_EQ(device.places(), c.found ? Paths{"/dev/ttyUSB1"} : Paths{}) << c.what;
    }
}

TEST(ReturningDevice, ATtyThatComesBackUnderTheSameNameIsLookedIntoAgain)
{
    TempTree sysfs;
    PlugUsbTty(sysfs, "ttyUSB0", kAdapter);
    PlugUsbTty(sysfs, "ttyUSB1", With(kAdapter, &UsbIdentity::serial, "OTHER"));
    ReturningDevice device(sysfs.path(), "/dev/ttyUSB0", 1);
    UnplugTty(sysfs, "ttyUSB0");
    EXPECT_EQ(device.places(), Paths{});

    UnplugTty(sysfs, "ttyUSB1");
    PlugUsbTty(sysfs, "ttyUSB1", kAdapter);
    EXPECT_EQ(device.places(), Paths{"/dev/ttyUSB1"});
}

TEST(ReturningDevice, ListsTheTtysAtTheFirstLookAndThenEveryTwentieth)
{
    TempTree sysfs;
    PlugUsbTty(sysfs, "ttyUSB0", kAdapter);
    ReturningDevice device(sysfs.path(), "/dev/ttyUSB0");
    UnplugTty(sysfs, "ttyUSB0");
    EXPECT_EQ(device.places(), Paths{});
    PlugUsbTty(sysfs, "ttyUSB1", kAdapter);
    for (int look = 2; look <= 20; ++look)
        EXPECT_EQ(device.places(), Paths{}) << look;
    EXPECT_EQ(device.places(), Paths{"/dev/ttyUSB1"});
    EXPECT_EQ(device.places(), Paths{"/dev/ttyUSB1"});
}

// The identity decides, not the name: another adapter that the kernel gives
// the old name is not tried, however soon it comes, and the device itself is
// found under that name once it has it again.
TEST(ReturningDevice, AnotherAdapterUnderTheOldNameIsNotTried)
{
    const UsbIdentity ftdi{"0403", "6001", "A9XK3T2B", "1-1", "00"};
    const UsbIdentity other = With(With(ftdi, &UsbIdentity::serial, "ZZ000001"), &UsbIdentity::port, "1-2");
    TempTree sysfs;
    PlugUsbTty(sysfs, "ttyUSB0", ftdi);
    ReturningDevice device(sysfs.path(), "/dev/ttyUSB0");
    // Still listed at the first look, as sysfs may be after the hang-up.
    EXPECT_EQ(device.places(), Paths{"/dev/ttyUSB0"});

    UnplugTty(sysfs, "ttyUSB0");
    PlugUsbTty(sysfs, "ttyUSB0", other);
    for (int look = 2; look <= 40; ++look)
        EXPECT_EQ(device.places(), Paths{}) << look;

    UnplugTty(sysfs, "ttyUSB0");
    PlugUsbTty(sysfs, "ttyUSB0", ftdi);
    Paths found;
    for (int look = 0; look < 20 && found.empty(); ++look)
        found = device.places();
    EXPECT_EQ(found, Paths{"/dev/ttyUSB0"});
}

TEST(ReturningDevice, ADeviceThatIsNoUsbDeviceIsLookedForUnderItsPathOnly)
{
    TempTree sysfs;
    PlugPlatformTty(sysfs, "ttyS0");
    ReturningDevice device(sysfs.path(), "/dev/ttyS0");
    EXPECT_FALSE(device.identity());
    PlugUsbTty(sysfs, "ttyUSB0", kAdapter);
    EXPECT_EQ(device.places(), Paths{"/dev/ttyS0"});
}

} // namespace
