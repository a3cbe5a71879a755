#pragma once
#include <ctime>
#include <string>
#include <string_view>

// The log file's name with its date and time fields filled in from time:
// %Y the year, %m %d %H %M %S two digits each. Nothing else is a field: any
// other % and what follows stay as they are, since the name is the user's own.
std::string ExpandLogFileName(std::string_view name, const std::tm &time);
