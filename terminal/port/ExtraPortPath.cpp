/*
 * Checks device paths the user adds and gives the message to show for a bad one, or nothing for a
 * good one. The root, length limit and example path depend on the platform; the list filter
 * applies the same check to each entry.
 */
#include "terminal/port/ExtraPortPath.h"

#include <algorithm>
#include <climits>

#ifdef _WIN32
#include "platform/WindowsHeader.h"
#endif

#ifdef _WIN32
const std::string_view kDevicePathRoot = "\\\\.\\";
const std::size_t kDevicePathMax = MAX_PATH;
#else
const std::string_view kDevicePathRoot = "/";
const std::size_t kDevicePathMax = PATH_MAX;
#endif

namespace {

// What the messages give as an example.
std::string ExamplePath()
{
#ifdef _WIN32
    return std::string(kDevicePathRoot) + "COM10";
#else
    return "/dev/ttyUSB0";
#endif
}

// C1 controls come as C2 80 to C2 9F in UTF-8.
bool HoldsControlCharacter(std::string_view path)
{
    for (std::size_t i = 0; i < path.size(); ++i) {
        const auto byte = static_cast<unsigned char>(path[i]);
        // The lead byte matters: U+0085 is C2 85 and is refused, but the Cyrillic letter А is D0
        // 90 and passes, though 90 lies in the same range.
        const bool c1 = byte == 0xC2 && i + 1 < path.size() && static_cast<unsigned char>(path[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(path[i + 1]) <= 0x9F;
        if (byte < 0x20 || byte == 0x7F || c1)
            return true;
    }
    return false;
}

} // namespace

std::optional<std::string> ExtraPortPathProblem(std::string_view path)
{
    // Tested before the root, which an empty path would also fail, so that the user is asked for a
    // path instead.
    if (path.empty())
        return "Укажите путь к устройству, например " + ExamplePath() + ".";
    if (path.substr(0, kDevicePathRoot.size()) != kDevicePathRoot)
        return "Путь к устройству должен начинаться с «" + std::string(kDevicePathRoot) + "», например " +
               ExamplePath() + ".";
    if (HoldsControlCharacter(path))
        return "Путь к устройству не может содержать управляющие символы.";
    // Counts UTF-8 bytes, not characters: a Cyrillic letter takes two.
    if (path.size() > kDevicePathMax)
        return "Путь к устройству длиннее " + std::to_string(kDevicePathMax) + " байт.";
    return std::nullopt;
}

std::vector<std::string> TakenExtraPorts(const std::vector<std::string> &paths)
{
    std::vector<std::string> taken;
    // Bad paths and repeats are dropped silently; the rest keep their order, a repeated path its
    // first place.
    for (const std::string &path : paths)
        if (!ExtraPortPathProblem(path) && std::find(taken.begin(), taken.end(), path) == taken.end())
            taken.push_back(path);
    return taken;
}
