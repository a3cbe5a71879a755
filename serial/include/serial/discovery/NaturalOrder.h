#pragma once
#include <string>

// Orders names as people count: runs of digits compare by their number, so
// "ttyS2" comes before "ttyS10"; the rest compares byte by byte.
bool NaturalLess(const std::string &a, const std::string &b);
