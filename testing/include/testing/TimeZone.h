#pragma once

// Makes local time follow a POSIX TZ rule such as "MSK-3" or "UTC0" for the
// rest of the test program.
void SetTimeZone(const char *rule);
