/*
 * Puts rule into TZ, then has the C runtime reread it.
 */
#include "testing/TimeZone.h"

#include <cstdlib>
#include <ctime>

void SetTimeZone(const char *rule)
{
    _putenv_s("TZ", rule);
    _tzset();
}
