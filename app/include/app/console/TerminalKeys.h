#pragma once
// The keys of a key press whose bytes the terminal's modes decide.
#include "terminal/screen/TerminalKey.h"

#include <optional>

class QKeyEvent;

// The arrows, Home, End, PgUp, PgDn, Insert, Delete, Tab, F1 to F12 and the
// keypad's keys other than Enter; nothing for any other key.
std::optional<TerminalKey> TerminalKeyOf(const QKeyEvent &event);
TerminalModifiers TerminalModifiersOf(const QKeyEvent &event);
