#pragma once
// When bytes arrived: the time of the receive tick that read them, in
// milliseconds since the epoch, shown in local time.
#include <cstdint>
#include <string>

// "HH:MM:SS.mmm" in the local time zone.
std::string StampText(std::int64_t epochMs);
