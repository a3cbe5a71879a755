#pragma once
// Text pasted into the terminal view, as the device gets it: the characters
// in the encoding, each line break (CR LF, LF, CR) as the CR that Enter is on
// a terminal, tabs kept, and the other control characters left out, so that
// a pasted text cannot end the bracketed paste or work the device's modes.
#include "terminal/options/ConsoleOptions.h"

#include <string>
#include <string_view>

std::string PastedBytes(std::u32string_view text, TextEncoding encoding);
