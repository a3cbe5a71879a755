#pragma once
#include "terminal/options/ConsoleOptions.h"

#include <string>

class QKeyEvent;
class QString;

// The characters a key press hands to the entry field, as the bytes they go
// out as in the options' encoding: Enter what the options say (CR unless told
// otherwise; with Ctrl 0A whatever they say), Backspace 08 (with Ctrl 7F)
// and Escape 1B; Ctrl with the key of '@', a Latin letter, '[', '\', ']', '^'
// or '_' 00 to 1F, whatever the layout (where the layout's character has no
// control character, the key's place on a US keyboard decides, so Ctrl with
// the key of Russian С sends 03 as Ctrl+C does), and Ctrl with any other key
// nothing;
// otherwise the printable characters of the key's text. Empty for keys that
// hand over no character (Tab, the arrows, Delete, Home, End, the function
// keys) and for system keys.
std::string TypedBytes(const QKeyEvent &event, const ConsoleOptions &options);

// Alt without Ctrl: a key for the system and the menus, never a character.
// Ctrl with Alt is AltGr on Windows and types the layout's character.
bool IsSystemKey(const QKeyEvent &event);

// The printable characters of a text, such as one an input method commits,
// in the encoding.
std::string TextBytes(const QString &text, TextEncoding encoding);
