#include "terminal/port/ExtraPortPath.h"

#include <algorithm>
#include <climits>
#include <cstddef>

namespace {

// C1 controls come as C2 80 to C2 9F in UTF-8.
bool HoldsControlCharacter(std::string_view path)
{
    for (std::size_t i = 0; i < path.size(); ++i) {
        const auto byte = static_cast<unsigned char>(path[i]);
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
    if (path.empty())
        return "Укажите путь к устройству, например /dev/ttyUSB0.";
    if (path.front() != '/')
        return "Путь к устройству должен начинаться с «/», например /dev/ttyUSB0.";
    if (HoldsControlCharacter(path))
        return "Путь к устройству не может содержать управляющие символы.";
    if (path.size() > PATH_MAX)
        return "Путь к устройству длиннее " + std::to_string(PATH_MAX) + " байт.";
    return std::nullopt;
}

std::vector<std::string> TakenExtraPorts(const std::vector<std::string> &paths)
{
    std::vector<std::string> taken;
    for (const std::string &path : paths)
        if (!ExtraPortPathProblem(path) && std::find(taken.begin(), taken.end(), path) == taken.end())
            taken.push_back(path);
    return taken;
}
