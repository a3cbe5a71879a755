/*
 * Checks how a port list is filled from the values of one registry key. Each case describes a fake
 * registry and the expected result, and a single test body builds the one and compares it with the
 * other. The order of the values decides the order of the entries and how many are read before a
 * bad value ends the fill.
 */
#include "serial/discovery/PortListFill.h"
#include "testing/FakeRegistryBackend.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace {

const char Key[] = "hardware\\devicemap\\serialcomm";

struct FillCase {
    const char *label;
    bool keyExists;
    // Added in this order, which the entries must keep; they are not sorted.
    std::vector<RegistryValue> values;
    std::vector<std::string> unreadable; // value names whose read fails
    std::vector<std::string> entries;
    // 0, the first entry, after a fill that found something; -1 when there are no entries or an
    // error ended the fill.
    int itemIndex;
    // Unset when nothing went wrong, and a missing key counts as that.
    std::optional<std::string> error;
};

// A failure names its case rather than dumping its bytes.
void PrintTo(const FillCase &c, std::ostream *os)
{
    *os << c.label;
}

class PortListFillTest : public testing::TestWithParam<FillCase> {};

TEST_P(PortListFillTest, FillsFromTheSerialCommKey)
{
    const FillCase &c = GetParam();
    FakeRegistryBackend registry;
    if (c.keyExists)
        registry.AddKey(Key);
    for (const auto &value : c.values)
        registry.AddValue(Key, value);
    for (const auto &name : c.unreadable)
        registry.FailRead(name);

    const PortListFill fill = ReadPortList(registry);

    // Entries read before an error stay in the list: with a number as the third value, COM1 and
    // COM2 remain and COM4 is never reached.
    EXPECT_EQ(fill.entries, c.entries);
    EXPECT_EQ(fill.itemIndex, c.itemIndex);
    EXPECT_EQ(fill.error, c.error);
    EXPECT_EQ(registry.lastAccess(), KEY_READ);
    // Holds for the cases that end early too, so the key has to be closed on the error paths as
    // well.
    EXPECT_EQ(registry.openKeys(), 0);
}

using Names = std::vector<std::string>;

// The label becomes part of the test's name, so it must be unique and may hold only letters and
// digits here.
INSTANTIATE_TEST_SUITE_P(
    Cases, PortListFillTest,
    testing::Values(
        FillCase{"NoKey", false, {}, {}, {}, -1, {}}, FillCase{"EmptyKey", true, {}, {}, {}, -1, {}},
        FillCase{"OrderKept",
                 true,
                 {StringValue("\\Device\\Serial3", "COM4"), StringValue("\\Device\\Serial0", "COM1"),
                  StringValue("\\Device\\Serial2", "COM3")},
                 {},
                 {"COM4", "COM1", "COM3"},
                 0,
                 {}},
        FillCase{"DuplicatesKept",
                 true,
                 {StringValue("\\Device\\Serial0", "COM1"), StringValue("\\Device\\VCP0", "COM1")},
                 {},
                 {"COM1", "COM1"},
                 0,
                 {}},
        FillCase{"NumberThirdEndsTheFill",
                 true,
                 {StringValue("a", "COM1"), StringValue("b", "COM2"), DwordValue("\\Device\\Number", 3),
                  StringValue("d", "COM4")},
                 {},
                 {"COM1", "COM2"},
                 -1,
                 "Invalid data type for '\\Device\\Number'"},
        FillCase{"UnreadableEndsTheFill",
                 true,
                 {StringValue("a", "COM1"), StringValue("\\Device\\Broken", "COM2"), StringValue("c", "COM3")},
                 {"\\Device\\Broken"},
                 {"COM1"},
                 -1,
                 "Failed to get data for '\\Device\\Broken'"},
        FillCase{"UnreadableFirstLeavesNothing",
                 true,
                 {StringValue("a", "COM1")},
                 {"a"},
                 {},
                 -1,
                 "Failed to get data for 'a'"},
        FillCase{"EmptyStringGivesEmptyEntry",
                 true,
                 {EmptyValue("a", REG_SZ), StringValue("b", ""), StringValue("c", "COM3")},
                 {},
                 {"", "", "COM3"},
                 0,
                 {}},
        FillCase{"ExpandStringNotExpanded", true, {ExpandStringValue("a", "%PORT%")}, {}, {"%PORT%"}, 0, {}}),
    [](const testing::TestParamInfo<FillCase> &info) { return std::string(info.param.label); });

TEST(PortListFill, ReadsOnlyTheSerialCommKey)
{
    FakeRegistryBackend registry;
    // A value under a neighbouring key, which would show up if the fill looked beyond its own.
    registry.AddValue("hardware\\devicemap\\other", StringValue("a", "COM1"));
    EXPECT_TRUE(ReadPortList(registry).entries.empty());
}

} // namespace
