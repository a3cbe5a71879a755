#pragma once
// Whether a path the user types may join the extra ports. Nothing is opened or
// looked up: a device that is not plugged in yet is a fine entry.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where a device path starts and how long it may be: "/" and PATH_MAX (4096)
// on Linux, the device namespace "\\.\" and MAX_PATH (260) on Windows.
extern const std::string_view kDevicePathRoot;
extern const std::size_t kDevicePathMax;

// Why path (UTF-8) is refused, in Russian and UTF-8; nothing when it is taken.
// Refused: the empty path, one that does not start at kDevicePathRoot, one that
// holds a control character (C0, DEL or C1), one longer than kDevicePathMax bytes.
std::optional<std::string> ExtraPortPathProblem(std::string_view path);

// The paths the dialog would have taken, in their order: each refused one and
// each repeat of an earlier one left out. For a list read from the settings
// file, where a hand may have put anything.
std::vector<std::string> TakenExtraPorts(const std::vector<std::string> &paths);
