#pragma once
#include <string>

// The text the class library's default error box shows for an error message: a
// final "." is added when the last character sorts after "." (as bytes).
std::string DefaultErrorReportText(const std::string &message);
