#pragma once
// The bytes a line sends in line mode.
#include "terminal/keys/LineEscapes.h"
#include "terminal/options/ConsoleOptions.h"

#include <string_view>

// The line (UTF-8, as the field holds it) in the options' encoding, every
// character as it is, then what Enter sends. With escapes, the line is read as
// ReadEscapedLine says; a malformed one gives its problem and no bytes.
EscapedLine SentLineBytes(std::string_view line, const ConsoleOptions &options, bool escapes);
