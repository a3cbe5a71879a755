#pragma once
// A tty's settings kept whole (speeds of any value too) while a child program
// changes them, and put back after it, however it ended.
#include <vector>

// Empty when they cannot be read.
std::vector<unsigned char> SavePortModes(int fd);
void RestorePortModes(int fd, const std::vector<unsigned char> &modes);
