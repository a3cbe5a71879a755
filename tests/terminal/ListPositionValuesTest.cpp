/*
 * Checks how a position in a settings list becomes the value for the port, and what a position
 * outside the list gives.
 */
#include "terminal/port/ListPositionValues.h"
#include "serial/Comm.h"

#include <gtest/gtest.h>

TEST(ListPositionValues, SpeedListPositions)
{
    const DWORD rates[] = {110,   300,   600,   1200,  2400,   4800,   9600,  14400,
                           19200, 38400, 56000, 57600, 115200, 128000, 256000};
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(BaudRateForIndex(i), rates[i]) << i;
}

TEST(ListPositionValues, EveryListFallsToItsDefaultOutsideItsEntries)
{
    // The lists differ in length, so one index can be valid for some and not for others. At 3,
    // parity is still MARKPARITY while stop bits, with three entries, are back at ONESTOPBIT; at 5
    // only the speed list still has an entry. The negative and very large indexes give 9600, 8, no
    // parity and one stop bit.
    struct Case {
        int index;
        DWORD baud;
        BYTE byteSize, parity, stopBits;
    } const cases[] = {
        {-1, 9600, 8, NOPARITY, ONESTOPBIT},  {0, 110, 5, NOPARITY, ONESTOPBIT},
        {1, 300, 6, ODDPARITY, ONE5STOPBITS}, {2, 600, 7, EVENPARITY, TWOSTOPBITS},
        {3, 1200, 8, MARKPARITY, ONESTOPBIT}, {4, 2400, 8, SPACEPARITY, ONESTOPBIT},
        {5, 4800, 8, NOPARITY, ONESTOPBIT},   {15, 9600, 8, NOPARITY, ONESTOPBIT},
        {-2, 9600, 8, NOPARITY, ONESTOPBIT},  {1 << 30, 9600, 8, NOPARITY, ONESTOPBIT},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(BaudRateForIndex(c.index), c.baud) << c.index;
        EXPECT_EQ(ByteSizeForIndex(c.index), c.byteSize) << c.index;
        EXPECT_EQ(ParityForIndex(c.index), c.parity) << c.index;
        EXPECT_EQ(StopBitsForIndex(c.index), c.stopBits) << c.index;
    }
}
