#include "terminal/text/ReceiveStamp.h"

#include "platform/LocalTime.h"

#include <cstdio>
#include <ctime>

std::string StampText(std::int64_t epochMs)
{
    // Floor division, so a time before the epoch still shows its milliseconds right.
    std::int64_t seconds = epochMs / 1000;
    std::int64_t millis = epochMs % 1000;
    if (millis < 0) {
        millis += 1000;
        --seconds;
    }
    const std::time_t time = static_cast<std::time_t>(seconds);
    const std::tm local = LocalTime(time);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>(millis));
    return text;
}
