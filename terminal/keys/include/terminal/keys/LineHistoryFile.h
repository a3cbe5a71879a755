#pragma once
// The sent lines kept across runs: the file "lines" in the program's cache
// folder (see OpenOwnCacheFolder), one line of UTF-8 each, the oldest first.
#include <cstddef>
#include <string>
#include <vector>

// The newest limit lines of the file; none where it is missing or unreadable.
std::vector<std::string> ReadLineHistory(std::size_t limit);

// Replaces the file with lines, never leaving a half-written one behind: they
// go to a new file that then takes the name. A line holding a line break is
// not written, as it would read back as two. False where the disk refused.
bool WriteLineHistory(const std::vector<std::string> &lines);
