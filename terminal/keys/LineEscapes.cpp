/*
 * Reads a line in one of two ways, chosen by its first two characters: all hex bytes, or text with
 * backslash escapes. In text, the stretches between escapes go through encode, while escaped bytes
 * are appended raw, so the encoding does not change \xHH. Both ways share HexByte, and the first
 * mistake ends the reading with a problem and drops the bytes gathered so far.
 */
#include "terminal/keys/LineEscapes.h"

#include <algorithm>
#include <optional>

namespace {

std::optional<char> HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return static_cast<char>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<char>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return static_cast<char>(c - 'A' + 10);
    return std::nullopt;
}

std::optional<char> HexByte(std::string_view pair)
{
    // Also turns away the short piece left when a line ends right after \x or after one digit.
    if (pair.size() != 2)
        return std::nullopt;
    const std::optional<char> high = HexDigit(pair[0]);
    const std::optional<char> low = HexDigit(pair[1]);
    if (!high || !low)
        return std::nullopt;
    // For "1B": 1 << 4 | 11 is 27.
    return static_cast<char>(*high << 4 | *low);
}

EscapedLine Problem(std::string text)
{
    return {{}, std::move(text)};
}

// The bytes of "$ 1B 5B 41": pairs of hex digits parted by spaces.
EscapedLine ReadHexLine(std::string_view hex)
{
    std::string bytes;
    std::size_t at = 0;
    while (at < hex.size()) {
        if (hex[at] == ' ') {
            ++at;
            continue;
        }
        // The last word may have no space after it: find then gives npos, and min cuts that to the
        // end.
        const std::size_t end = std::min(hex.find(' ', at), hex.size());
        const std::string_view word = hex.substr(at, end - at);
        const std::optional<char> byte = HexByte(word);
        if (!byte)
            return Problem("«" + std::string(word) + "» — не байт: после $ нужны пары шестнадцатеричных цифр");
        bytes += *byte;
        at = end;
    }
    if (bytes.empty())
        return Problem("После $ нет ни одного байта");
    return {bytes, {}};
}

} // namespace

EscapedLine ReadEscapedLine(std::string_view line, const std::function<std::string(std::string_view)> &encode)
{
    if (line.substr(0, 2) == "$ ")
        return ReadHexLine(line.substr(2));
    std::string bytes;
    std::size_t plain = 0;
    std::size_t at = 0;
    while ((at = line.find('\\', plain)) != std::string_view::npos) {
        bytes += encode(line.substr(plain, at - plain));
        if (at + 1 == line.size())
            return Problem("Строка кончается на \\: для самого \\ пишите \\\\");
        const char kind = line[at + 1];
        plain = at + 2;
        switch (kind) {
        case 'r':
            bytes += '\r';
            break;
        case 'n':
            bytes += '\n';
            break;
        case 't':
            bytes += '\t';
            break;
        case '\\':
            bytes += '\\';
            break;
        case 'x': {
            const std::optional<char> byte = HexByte(line.substr(plain, 2));
            if (!byte)
                return Problem("После \\x нужны две шестнадцатеричные цифры");
            bytes += *byte;
            plain += 2;
            break;
        }
        default:
            // A letter of more than one byte is not quoted, so no half of it shows.
            const std::string what = static_cast<unsigned char>(kind) < 0x80 ? "\\" + std::string(1, kind) : "после \\";
            return Problem("Неизвестная последовательность " + what + ": допустимы \\r \\n \\t \\\\ \\xHH");
        }
    }
    // The text after the last escape, or the whole line if it has none.
    bytes += encode(line.substr(plain));
    return {bytes, {}};
}
