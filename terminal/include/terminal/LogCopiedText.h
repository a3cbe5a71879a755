#pragma once
#include "terminal/ConsoleOptions.h"

#include <cstddef>
#include <string>

// Part of one console line, with no line break in it, as copy gives it, in
// UTF-8: what the text log writes after a line's stamp.
std::string LogCopiedText(const char *bytes, std::size_t count, TextEncoding encoding);
