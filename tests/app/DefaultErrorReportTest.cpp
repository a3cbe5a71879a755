/*
 * Checks, case by case, when DefaultErrorReportText ends a message with a dot.
 */
#include "app/widgets/DefaultErrorReport.h"

#include <gtest/gtest.h>

// The slash, 0x2F, is just above the dot's 0x2E and gains one; the quote, 0x27, does not. Byte
// 0xE0 must compare as unsigned.
TEST(DefaultErrorReport, AddsAFinalDotOnlyAfterCharactersSortingAfterIt)
{
    struct Case {
        const char *message;
        const char *shown;
    } const cases[] = {
        {"Unable to insert a line", "Unable to insert a line."},
        {"Invalid data type for 'x'", "Invalid data type for 'x'"},
        {"Failed to get data for 'x'", "Failed to get data for 'x'"},
        {"Done.", "Done."},
        {"Stop!", "Stop!"},
        {"a/", "a/."},
        {"\xCE\xF8\xE8\xE1\xEA\xE0", "\xCE\xF8\xE8\xE1\xEA\xE0."}, // a Cyrillic letter sorts after "."
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DefaultErrorReportText(c.message), c.shown) << c.message;
}
