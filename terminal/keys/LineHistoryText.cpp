/*
 * Converts between the sent lines and the bytes of their file.
 */
#include "terminal/keys/LineHistoryText.h"

std::vector<std::string> LinesOfHistory(const std::string &bytes, std::size_t limit)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // With limit 1, "a\nb\nc" first gives a and b, for c has no line break; then only b stays.
    for (std::size_t end; (end = bytes.find('\n', start)) != std::string::npos; start = end + 1)
        lines.emplace_back(bytes, start, end - start);
    if (lines.size() > limit)
        lines.erase(lines.begin(), lines.end() - static_cast<std::ptrdiff_t>(limit));
    return lines;
}

std::string HistoryOfLines(const std::vector<std::string> &lines)
{
    std::string bytes;
    for (const std::string &line : lines)
        if (line.find_first_of("\r\n") == std::string::npos)
            bytes += line + '\n';
    return bytes;
}
