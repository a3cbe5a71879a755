/*
 * Checks how WithExtraPorts appends extra port names to the system's list and which entry ends up
 * selected.
 */
#include "terminal/port/PortListExtras.h"

#include <gtest/gtest.h>

using Entries = std::vector<std::string>;

TEST(PortListExtras, FollowTheSystemsPortsOnceEach)
{
    PortListFill system;
    system.entries = {"/dev/ttyS0", "/dev/ttyUSB0"};
    system.itemIndex = 0;
    // /dev/ttyUSB0 is in both lists and keeps its place among the system's ports, while the other
    // extras follow in their given order.
    const PortListFill fill = WithExtraPorts(system, {"/dev/pts/7", "/dev/ttyUSB0", "/dev/rfcomm0"});
    EXPECT_EQ(fill.entries, (Entries{"/dev/ttyS0", "/dev/ttyUSB0", "/dev/pts/7", "/dev/rfcomm0"}));
    EXPECT_EQ(fill.itemIndex, 0);
}

TEST(PortListExtras, AListOfOnlyExtraPortsSelectsTheFirst)
{
    const PortListFill fill = WithExtraPorts(PortListFill{}, {"/dev/pts/7"});
    EXPECT_EQ(fill.entries, Entries{"/dev/pts/7"});
    EXPECT_EQ(fill.itemIndex, 0);
    // With no entries there is nothing to select, so the index stays -1.
    EXPECT_EQ(WithExtraPorts(PortListFill{}, {}).itemIndex, -1);
}

TEST(PortListExtras, AFailedFillKeepsItsErrorAndSelectsNothing)
{
    PortListFill failed;
    failed.entries = {"/dev/ttyS0"};
    failed.error = "broken";
    const PortListFill fill = WithExtraPorts(failed, {"/dev/pts/7"});
    EXPECT_EQ(fill.entries, (Entries{"/dev/ttyS0", "/dev/pts/7"}));
    // Entries alone do not cause a selection: with an error set, the index stays -1 instead of
    // becoming 0.
    EXPECT_EQ(fill.itemIndex, -1);
    EXPECT_EQ(fill.error, "broken");
}
