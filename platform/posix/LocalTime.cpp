/*
 * Uses localtime_r, which fills the caller's structure instead of a shared static one.
 */
#include "platform/LocalTime.h"

std::tm LocalTime(std::time_t time)
{
    std::tm local{};
    localtime_r(&time, &local);
    return local;
}
