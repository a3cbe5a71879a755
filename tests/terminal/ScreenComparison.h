#pragma once
// Two screens alike cell by cell, scrollback included: character, pen and
// marks, and where their cursors are.
#include "terminal/screen/TerminalScreen.h"

#include <string>

void ExpectSameScreens(const TerminalScreen &a, const TerminalScreen &b, const std::string &what);
