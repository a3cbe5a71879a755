#pragma once
// The received bytes as the terminal's parser takes them: UTF-8 decoded by
// the program from the chosen encoding, so that no byte of a single-byte
// encoding ever reads as a control of the 8-bit set (CP866's 9B is Ы, not
// CSI).
#include "terminal/options/ConsoleOptions.h"

#include <cstddef>
#include <string>

// Appends the bytes to out as UTF-8. UTF-8 goes through as it is, a character
// cut between two calls reassembled by the parser; a single-byte encoding's
// upper half gives its letters, and the few places it leaves empty (code page
// 1251's 98) a white square, so that none is lost.
void AppendTerminalInput(TextEncoding encoding, const char *bytes, std::size_t count, std::string &out);
