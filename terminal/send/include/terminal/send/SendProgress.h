#pragma once
// What the progress window says of a transfer, in UTF-8: the bytes sent of the
// total, the rate and the time left at that rate.
#include <cstdint>
#include <string>

// A number with its thousands apart: "1 048 576".
std::string GroupedNumber(std::uint64_t value);

// "1 024 из 4 096 байт"; "1 024 байт" while the total is not known (0).
std::string BytesSentText(std::uint64_t done, std::uint64_t total);

// Bytes a second over the time given; 0 before any time has passed.
std::uint64_t BytesPerSecond(std::uint64_t done, std::int64_t elapsedMs);

// "9,6 КБ/с, осталось 1:40"; the time left is left out without a rate or a total.
std::string RateText(std::uint64_t done, std::uint64_t total, std::int64_t elapsedMs);

// 0 to 1000, for a progress bar.
int PerMille(std::uint64_t done, std::uint64_t total);
