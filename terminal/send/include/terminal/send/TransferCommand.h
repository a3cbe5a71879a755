#pragma once
// The command lines of lrzsz's programs, run with the port as their standard
// input and output and telling their progress on standard error.
#include "terminal/send/SendMode.h"

#include <string>
#include <vector>

// The Debian package that holds them, named in the message when they are missing.
inline constexpr const char *kTransferPackage = "lrzsz";

// sx (-k for 1K blocks), sb (with 1K blocks) or sz sending path. The receiver chooses CRC or checksum.
std::vector<std::string> SendCommand(SendMode mode, const std::string &path);

// rx (with CRC) into xmodemName, which the protocol does not carry, or rb or
// rz into the folder they run in, renaming a file that is there already.
std::vector<std::string> ReceiveCommand(SendMode mode, const std::string &xmodemName);
