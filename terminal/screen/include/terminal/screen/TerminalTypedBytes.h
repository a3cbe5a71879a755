#pragma once
// What a key that types sends in the terminal view: the entry field's rule
// (the character in the chosen encoding, Enter as the options say, Ctrl with
// a key by its place whatever the layout), with Alt before a key as ESC, and
// Backspace as DEL (7F), what a Linux tty erases with (Ctrl+Backspace 08).
#include "terminal/keys/TypedKey.h"

#include <string>

std::string TerminalTypedBytes(const TypedKey &key, const ConsoleOptions &options);
