/*
 * Checks which % fields of a log file name are filled from a given time and which text stays as
 * typed.
 */
#include "terminal/log/LogFileName.h"

#include <gtest/gtest.h>

TEST(LogFileNameTest, FillsTheDateAndTimeFieldsOnly)
{
    std::tm time{};
    // std::tm counts years from 1900 and months from 0, so this is 5 January 2026.
    time.tm_year = 2026 - 1900;
    time.tm_mon = 0;
    time.tm_mday = 5;
    time.tm_hour = 7;
    time.tm_min = 3;
    time.tm_sec = 9;
    // "%%" is no escape: in "%%Y" the first % stays and "%Y" is filled, giving "%2026".
    const struct {
        const char *name;
        const char *expanded;
    } cases[] = {
        {"", ""},
        {"/tmp/log.txt", "/tmp/log.txt"},
        {"log-%Y-%m-%d_%H-%M-%S.txt", "log-2026-01-05_07-03-09.txt"},
        {"%Y%Y", "20262026"},
        {"%y %B %s %n %p %Z", "%y %B %s %n %p %Z"},
        {"100%", "100%"},
        {"%%Y", "%2026"},
        {"%%", "%%"},
        {"$(rm -rf ~)`id` %d", "$(rm -rf ~)`id` 05"},
        {"журнал %H.log", "журнал 07.log"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ExpandLogFileName(c.name, time), c.expanded) << c.name;
}
