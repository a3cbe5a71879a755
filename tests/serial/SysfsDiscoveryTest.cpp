/*
 * Builds a small sysfs tree for each test and checks how SysfsRegistryBackend presents it as the
 * registry key that lists serial ports. AddTty writes the ttys, a backend is pointed at root_, and
 * the result is read either by ReadPortList, as the list a user picks from, or by RegistryReader
 * and direct calls, as raw registry values. The tree has to be filled before the read it is meant
 * for, not before the backend is made.
 */
#include "serial/discovery/PortListFill.h"
#include "serial/discovery/RegistryReader.h"
#include "serial/discovery/SysfsRegistryBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

namespace fs = std::filesystem;

namespace {

using Names = std::vector<std::string>;

// A sysfs tree in a temporary folder, laid out as the kernel does: class/tty holds
// links into devices/, and a tty with hardware behind it has a `device` link.
class SysfsDiscovery : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the X's, so it needs a mutable string, and root_ is
        // set only once the folder exists.
        std::string pattern = (fs::temp_directory_path() / "morvik-sysfs-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        fs::create_directories(root_ / "class" / "tty");
    }

    void TearDown() override { fs::remove_all(root_); }

    // Leaving uartType out writes no type file, as for a USB adapter, and such a port is listed; a
    // type of 0 marks an empty slot and is not.
    void AddTty(const std::string &name, bool withDevice, std::optional<int> uartType = std::nullopt)
    {
        const fs::path device = root_ / "devices" / ("parent-" + name);
        const fs::path tty = root_ / "devices" / name;
        fs::create_directories(device);
        fs::create_directories(tty);
        if (withDevice)
            fs::create_directory_symlink(device, tty / "device");
        if (uartType)
            std::ofstream(tty / "type") << *uartType << '\n';
        // The link text is resolved from class/tty, so two steps up lead back to root_ and then
        // into devices.
        fs::create_directory_symlink(fs::path("../../devices") / name, root_ / "class" / "tty" / name);
    }

    // A PC's usual set: two real 8250 ports, phantom slots, a USB adapter, a modem,
    // and terminals with no hardware behind them.
    void AddTypicalPorts()
    {
        // ttyS10 and ttyS3 tell natural order from plain string order, which would put ttyS10
        // first.
        AddTty("ttyS0", true, 4);
        AddTty("ttyS1", true, 0);
        AddTty("ttyS2", true, 0);
        AddTty("ttyS10", true, 4);
        AddTty("ttyS3", true, 4);
        AddTty("ttyUSB0", true);
        AddTty("ttyACM0", true);
        AddTty("tty1", false);
        AddTty("console", false);
        AddTty("ptmx", false);
    }

    fs::path root_;
};

TEST_F(SysfsDiscovery, ListsRegisteredPortsInNaturalOrder)
{
    AddTypicalPorts();
    SysfsRegistryBackend registry(root_);

    const PortListFill fill = ReadPortList(registry);

    // Five of the ten ttys remain: ttyS1 and ttyS2 drop out for type 0, the three terminals for
    // having no device link.
    EXPECT_EQ(fill.entries, (Names{"/dev/ttyACM0", "/dev/ttyS0", "/dev/ttyS3", "/dev/ttyS10", "/dev/ttyUSB0"}));
    EXPECT_EQ(fill.itemIndex, 0);
    EXPECT_FALSE(fill.error);
}

TEST_F(SysfsDiscovery, ValuesAreNamedAfterTheirTtyAndHoldStrings)
{
    AddTty("ttyUSB0", true);
    AddTty("ttyS0", true, 4);
    SysfsRegistryBackend registry(root_);
    RegistryReader reader(registry, HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(reader.OpenKeyReadOnly("HARDWARE\\DEVICEMAP\\SERIALCOMM"));
    EXPECT_EQ(reader.GetValueNames(), (Names{"ttyS0", "ttyUSB0"}));

    HKEY key = nullptr;
    ASSERT_EQ(registry.OpenKey(HKEY_LOCAL_MACHINE, "hardware\\devicemap\\serialcomm", KEY_READ, &key), ERROR_SUCCESS);
    DWORD type = REG_NONE;
    DWORD size = 0;
    // A null buffer asks only for type and size, and succeeds although the size passed in is 0.
    ASSERT_EQ(registry.QueryValue(key, "ttyS0", &type, nullptr, size), ERROR_SUCCESS);
    EXPECT_EQ(type, DWORD{REG_SZ});
    // The size includes the terminating null: 10 characters and 1 make 11.
    EXPECT_EQ(size, DWORD{sizeof "/dev/ttyS0"});
    EXPECT_EQ(registry.CloseKey(key), ERROR_SUCCESS);
}

TEST_F(SysfsDiscovery, NoOtherKeyExists)
{
    AddTypicalPorts();
    SysfsRegistryBackend registry(root_);
    RegistryReader reader(registry, HKEY_LOCAL_MACHINE);
    // Neither a parent of the key nor a child opens, and below the right path fails under another
    // root.
    EXPECT_FALSE(reader.OpenKeyReadOnly("hardware\\devicemap"));
    EXPECT_FALSE(reader.OpenKeyReadOnly("hardware\\devicemap\\serialcomm\\x"));
    const HKEY currentUser = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000001u));
    RegistryReader otherRoot(registry, currentUser);
    EXPECT_FALSE(otherRoot.OpenKeyReadOnly("hardware\\devicemap\\serialcomm"));
}

TEST_F(SysfsDiscovery, NoPortsOrNoTtyClassGiveAnEmptyList)
{
    AddTty("tty1", false);
    AddTty("ttyS0", true, 0);
    SysfsRegistryBackend noPorts(root_);
    EXPECT_TRUE(ReadPortList(noPorts).entries.empty());
    // A missing tree counts as having no ports, not as an error; itemIndex is -1 because there is
    // no entry to select.
    SysfsRegistryBackend missing(root_ / "absent");
    const PortListFill fill = ReadPortList(missing);
    EXPECT_TRUE(fill.entries.empty());
    EXPECT_EQ(fill.itemIndex, -1);
    EXPECT_FALSE(fill.error);
}

TEST_F(SysfsDiscovery, EachFillSeesThePortsOfTheMoment)
{
    AddTty("ttyS0", true, 4);
    // One backend serves both fills, so a list kept from the first would miss ttyUSB0.
    SysfsRegistryBackend registry(root_);
    EXPECT_EQ(ReadPortList(registry).entries, (Names{"/dev/ttyS0"}));
    AddTty("ttyUSB0", true);
    EXPECT_EQ(ReadPortList(registry).entries, (Names{"/dev/ttyS0", "/dev/ttyUSB0"}));
}

} // namespace
