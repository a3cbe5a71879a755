/*
 * Overwrites TZ and calls tzset, so that the C library's local time follows the rule at once.
 */
#include "testing/TimeZone.h"

#include <cstdlib>
#include <ctime>

void SetTimeZone(const char *rule)
{
    setenv("TZ", rule, 1);
    tzset();
}
