#include "platform/LocalTime.h"

namespace {
// The Gregorian calendar repeats itself every 400 years, weekdays and leap
// days alike.
constexpr std::time_t k400Years = std::time_t(146097) * 24 * 60 * 60;
} // namespace

// The C runtime refuses times before 1970: such a time is taken 400 years on.
std::tm LocalTime(std::time_t time)
{
    int years = 0;
    for (; time < 0; time += k400Years)
        years += 400;
    std::tm local{};
    localtime_s(&local, &time);
    local.tm_year -= years;
    return local;
}
