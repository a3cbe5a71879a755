/*
 * Turns byte counts and elapsed milliseconds into the Russian texts and the per-mille figure that
 * show how far a transfer has got. RateText takes its speed from BytesPerSecond and derives the
 * time left from it. The functions share no state, and their divisions round down, save that of
 * the time left.
 */
#include "terminal/send/SendProgress.h"

std::string GroupedNumber(std::uint64_t value)
{
    std::string digits = std::to_string(value);
    // Goes from the right, so an insert never shifts the places still to come: 1234567 gets a
    // space at 4, then at 1, and reads "1 234 567".
    for (std::size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, " ");
    return digits;
}

std::string BytesSentText(std::uint64_t done, std::uint64_t total)
{
    if (total == 0)
        return GroupedNumber(done) + " байт";
    return GroupedNumber(done) + " из " + GroupedNumber(total) + " байт";
}

std::uint64_t BytesPerSecond(std::uint64_t done, std::int64_t elapsedMs)
{
    return elapsedMs > 0 ? done * 1000 / std::uint64_t(elapsedMs) : 0;
}

namespace {

// Tenths, with the Russian decimal comma: "9,6".
std::string Tenths(std::uint64_t tenths)
{
    return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10);
}

std::string RateOf(std::uint64_t perSecond)
{
    if (perSecond < 1024)
        return std::to_string(perSecond) + " Б/с";
    // Multiplying by ten first keeps one decimal in whole numbers: 1536 gives 15 tenths, "1,5".
    if (perSecond < 1024 * 1024)
        return Tenths(perSecond * 10 / 1024) + " КБ/с";
    return Tenths(perSecond * 10 / (1024 * 1024)) + " МБ/с";
}

std::string Duration(std::uint64_t seconds)
{
    const std::uint64_t minutes = seconds / 60;
    std::string secs = std::to_string(seconds % 60);
    if (secs.size() < 2)
        secs.insert(0, "0");
    if (minutes < 60)
        return std::to_string(minutes) + ":" + secs;
    std::string mins = std::to_string(minutes % 60);
    if (mins.size() < 2)
        mins.insert(0, "0");
    return std::to_string(minutes / 60) + ":" + mins + ":" + secs;
}

} // namespace

std::string RateText(std::uint64_t done, std::uint64_t total, std::int64_t elapsedMs)
{
    const std::uint64_t perSecond = BytesPerSecond(done, elapsedMs);
    if (perSecond == 0)
        return "";
    std::string text = RateOf(perSecond);
    // Rounds up: 1001 bytes left at 1000 a second read "0:02". The check keeps the unsigned
    // difference from wrapping, and leaves the time out when total is 0.
    if (total >= done)
        text += ", осталось " + Duration((total - done + perSecond - 1) / perSecond);
    return text;
}

int PerMille(std::uint64_t done, std::uint64_t total)
{
    if (total == 0)
        return 0;
    return done >= total ? 1000 : int(done * 1000 / total);
}
