#pragma once
// What the file of the sent lines holds: one line of UTF-8 each, ending in "\n".
#include <cstddef>
#include <string>
#include <vector>

// The newest limit whole lines of the file's bytes; a line cut off at the end is not one.
std::vector<std::string> LinesOfHistory(const std::string &bytes, std::size_t limit);

// The file's bytes for lines; a line holding a line break is left out, as it would read back as two.
std::string HistoryOfLines(const std::vector<std::string> &lines);
