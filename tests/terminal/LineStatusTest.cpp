/*
 * Checks the fixed translations around a port's state: modem status bits to indicators, a device
 * subtype number to its text, and a checkbox state to the request for its line. All of them are
 * plain functions compared with tables or constants.
 */
#include "terminal/port/LineStatus.h"
#include "serial/Comm.h"
#include "terminal/port/LineRequests.h"

#include <gtest/gtest.h>

TEST(LineStatus, EachIndicatorFollowsItsOwnBit)
{
    // The four indicators live in bits 4 to 7. 0xFFFFFF0F sets every bit but those and must light
    // none of them, so other status bits cannot leak in.
    struct Case {
        DWORD status;
        bool cts, dsr, ring, rlsd;
    } const cases[] = {
        {0, false, false, false, false},
        {MS_CTS_ON | MS_RLSD_ON, true, false, false, true},
        {MS_DSR_ON | MS_RING_ON, false, true, true, false},
        {0xFFFFFFFFu, true, true, true, true},
        {0xFFFFFF0Fu, false, false, false, false},
    };
    for (const auto &c : cases) {
        const ModemIndicators lines = IndicatorsFromModemStatus(c.status);
        EXPECT_EQ(lines.cts, c.cts) << std::hex << c.status;
        EXPECT_EQ(lines.dsr, c.dsr) << std::hex << c.status;
        EXPECT_EQ(lines.ring, c.ring) << std::hex << c.status;
        EXPECT_EQ(lines.rlsd, c.rlsd) << std::hex << c.status;
    }
}

TEST(LineStatus, DeviceKindTexts)
{
    const std::string kind = "\xD2\xE8\xEF: "; // "Тип: " in code page 1251
    const std::string unspecified = kind + "\xCD\xE5 \xF3\xEA\xE0\xE7\xE0\xED";
    // The known numbers come in three runs: 1 to 6, 33 to 34 and 256 to 259. 7, 35 and 260 come
    // just after each run and get the same text as 0.
    struct Case {
        DWORD subType;
        std::string text;
    } const cases[] = {
        {0, unspecified},
        {1, kind + "RS-232 serial port"},
        {2, kind + "Parallel port"},
        {3, kind + "RS-422 port"},
        {4, kind + "RS-423 port"},
        {5, kind + "RS-449 port"},
        {6, kind + "Modem device"},
        {33, kind + "FAX device"},
        {34, kind + "Scanner device"},
        {256, kind + "Unspecified network bridge"},
        {257, kind + "LAT protocol"},
        {258, kind + "TCP/IP Telnet\xAE protocol"},
        {259, kind + "X.25 standards"},
        {7, unspecified},
        {35, unspecified},
        {260, unspecified},
        {0xFFFFFFFFu, unspecified},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ProvSubTypeText(c.subType), c.text) << c.subType;
}

TEST(LineStatus, BoxesAskForTheirOwnLine)
{
    // Each box needs both directions, since clearing a line is a request of its own and not the
    // absence of one.
    EXPECT_EQ(DtrRequest(true), SETDTR);
    EXPECT_EQ(DtrRequest(false), CLRDTR);
    EXPECT_EQ(RtsRequest(true), SETRTS);
    EXPECT_EQ(RtsRequest(false), CLRRTS);
}
