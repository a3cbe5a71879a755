#pragma once
// What a key does in the entry field in line mode, where the field holds a
// line to edit and Enter sends it.
#include "terminal/keys/TypedKey.h"
#include "terminal/options/ConsoleOptions.h"

#include <string>

enum class LineKeyAction {
    // The field's own: typing, the arrows, Home, End, selection, Backspace, paste.
    Edit,
    // Enter, with Ctrl or Shift too: the line goes out with its ending.
    SendLine,
    // Ctrl with a key that has a control byte: the byte goes out at once, the line stays.
    SendNow,
    // ↑ and ↓: the history.
    Older,
    Newer,
    // Alt without Ctrl: a key for the window's menus, never a character.
    System,
};

struct LineKey {
    LineKeyAction action = LineKeyAction::Edit;
    // What SendNow sends.
    std::string bytes;
};

LineKey LineKeyOf(const TypedKey &key, const ConsoleOptions &options);
