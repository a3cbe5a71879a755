/*
 * Pins down how a registry reader opens keys, lists value names and reads strings, using a fake
 * backend that each test fills and can tell to fail. A table of cases drives one parameterized
 * test of ReadString, in which a case ends either in a text or in an exception with an exact
 * message. The plain tests after it cover what happens without an open key and how key handles are
 * kept and released. A key has to be open before a read or a listing finds anything.
 */
#include "serial/discovery/RegistryReader.h"
#include "serial/discovery/ERegistryException.h"
#include "testing/FakeRegistryBackend.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace {

const char Key[] = "hardware\\devicemap\\serialcomm";

// Which backend step is made to fail. The two end differently: a failed size query reads as empty
// text, a failed read throws.
enum class Failure { None, SizeQuery, Read };

struct ReadCase {
    const char *label;
    RegistryValue value;
    Failure failure;
    std::string text;                 // when no error is expected
    // Its presence alone decides which way the test checks; the text is then ignored.
    std::optional<std::string> error; // the exception's message
};

// A failure names its case rather than dumping its bytes.
void PrintTo(const ReadCase &c, std::ostream *os)
{
    *os << c.label;
}

class ReadStringTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadStringTest, FollowsTheReadRules)
{
    const ReadCase &c = GetParam();
    FakeRegistryBackend backend;
    backend.AddValue(Key, c.value);
    if (c.failure == Failure::SizeQuery)
        backend.FailSizeQuery(c.value.name);
    if (c.failure == Failure::Read)
        backend.FailRead(c.value.name);
    RegistryReader reader(backend, HKEY_LOCAL_MACHINE);
    // Has to be fatal: with no key open ReadString returns empty text, and the cases that expect
    // that would pass for the wrong reason.
    ASSERT_TRUE(reader.OpenKeyReadOnly(Key));

    if (c.error) {
        try {
            reader.ReadString(c.value.name);
            // FAIL returns from the test at once. An exception of another type is not caught here
            // and is reported by the test framework.
            FAIL() << "no exception";
        } catch (const ERegistryException &e) {
            EXPECT_EQ(std::string(e.what()), *c.error);
        }
    } else {
        EXPECT_EQ(reader.ReadString(c.value.name), c.text);
    }
}

const std::string BadType = "Invalid data type for '\\Device\\Serial0'";
const std::string NoData = "Failed to get data for '\\Device\\Serial0'";
const char Name[] = "\\Device\\Serial0";

// The rows fix the order of the checks: size, then read, then type. An empty REG_DWORD gives empty
// text because nothing is left to judge, and a DWORD whose read fails reports the failed read, not
// its type. Text ends at the first NUL, so the 10 bytes of COM3, NUL, COM4, NUL read as COM3.
// Labels become test names, so they may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Values, ReadStringTest,
    testing::Values(
        ReadCase{"String", StringValue(Name, "COM3"), Failure::None, "COM3", {}},
        ReadCase{"StringWithoutNul", RawValue(Name, REG_SZ, "COM3"), Failure::None, "COM3", {}},
        ReadCase{
            "StringCutAtFirstNul", RawValue(Name, REG_SZ, std::string("COM3\0COM4\0", 10)), Failure::None, "COM3", {}},
        ReadCase{"ExpandStringNotExpanded",
                 ExpandStringValue(Name, "%SystemRoot%\\COM3"),
                 Failure::None,
                 "%SystemRoot%\\COM3",
                 {}},
        ReadCase{"EmptyString", EmptyValue(Name, REG_SZ), Failure::None, "", {}},
        ReadCase{"OnlyNul", StringValue(Name, ""), Failure::None, "", {}},
        ReadCase{"Dword", DwordValue(Name, 3), Failure::None, "", BadType},
        ReadCase{"Binary", RawValue(Name, REG_BINARY, "COM3"), Failure::None, "", BadType},
        ReadCase{"EmptyDwordIsEmptyText", EmptyValue(Name, REG_DWORD), Failure::None, "", {}},
        ReadCase{"SizeQueryFails", StringValue(Name, "COM3"), Failure::SizeQuery, "", {}},
        ReadCase{"SizeQueryFailsWhateverTheType", DwordValue(Name, 3), Failure::SizeQuery, "", {}},
        ReadCase{"ReadFails", StringValue(Name, "COM3"), Failure::Read, "", NoData},
        ReadCase{"ReadFailsBeforeTheTypeIsLookedAt", DwordValue(Name, 3), Failure::Read, "", NoData}),
    [](const testing::TestParamInfo<ReadCase> &info) { return std::string(info.param.label); });

TEST(RegistryReader, MissingValueOrNoOpenKeyReadsEmpty)
{
    FakeRegistryBackend backend;
    backend.AddValue(Key, StringValue("a", "COM1"));
    RegistryReader reader(backend, HKEY_LOCAL_MACHINE);
    // The value exists, but no key is open yet, so the answer is empty text and no exception.
    EXPECT_EQ(reader.ReadString("a"), "");
    ASSERT_TRUE(reader.OpenKeyReadOnly(Key));
    EXPECT_EQ(reader.ReadString("b"), "");
}

TEST(RegistryReader, OpensForReadingOnlyAndNeverCreates)
{
    FakeRegistryBackend backend;
    RegistryReader reader(backend, HKEY_LOCAL_MACHINE);
    EXPECT_FALSE(reader.OpenKeyReadOnly(Key));
    EXPECT_EQ(backend.lastAccess(), KEY_READ);
    // A failed open must not leave a handle counted as open.
    EXPECT_EQ(backend.openKeys(), 0);
    EXPECT_TRUE(reader.GetValueNames().empty());
}

TEST(RegistryReader, ListsValueNamesInEnumerationOrder)
{
    FakeRegistryBackend backend;
    // Neither sorted nor reversed, so a reader that reordered the names would be noticed.
    for (const char *name : {"z", "a", "m"})
        backend.AddValue(Key, StringValue(name, "COM1"));
    RegistryReader reader(backend, HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(reader.OpenKeyReadOnly(Key));
    EXPECT_EQ(reader.GetValueNames(), (std::vector<std::string>{"z", "a", "m"}));
}

TEST(RegistryReader, ListsNothingWhenTheKeyCannotBeQueried)
{
    FakeRegistryBackend backend;
    backend.AddValue(Key, StringValue("a", "COM1"));
    backend.FailInfoQueries();
    RegistryReader reader(backend, HKEY_LOCAL_MACHINE);
    // Only the info query fails; the open still succeeds, and the listing comes back empty instead
    // of throwing.
    ASSERT_TRUE(reader.OpenKeyReadOnly(Key));
    EXPECT_TRUE(reader.GetValueNames().empty());
}

TEST(RegistryReader, FailedOpenKeepsTheCurrentKey)
{
    FakeRegistryBackend backend;
    backend.AddValue(Key, StringValue("a", "COM1"));
    RegistryReader reader(backend, HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(reader.OpenKeyReadOnly(Key));
    EXPECT_FALSE(reader.OpenKeyReadOnly("software\\missing"));
    // Reading through the first key still works, so the reader gives it up only once a new open
    // has succeeded.
    EXPECT_EQ(reader.ReadString("a"), "COM1");
}

TEST(RegistryReader, ReleasesItsKeyOnCloseAndWhenDestroyed)
{
    FakeRegistryBackend backend;
    backend.AddKey(Key);
    {
        RegistryReader reader(backend, HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(reader.OpenKeyReadOnly(Key));
        // Opening again replaces the key: the count below stays at 1 because the first handle is
        // released.
        ASSERT_TRUE(reader.OpenKeyReadOnly(Key));
        EXPECT_EQ(backend.openKeys(), 1);
        reader.CloseKey();
        EXPECT_EQ(backend.openKeys(), 0);
        EXPECT_TRUE(reader.GetValueNames().empty());
        // Opened once more so that the destructor has a handle to release at the end of this
        // block.
        ASSERT_TRUE(reader.OpenKeyReadOnly(Key));
    }
    EXPECT_EQ(backend.openKeys(), 0);
}

} // namespace
