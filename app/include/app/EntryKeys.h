#pragma once
#include <string>

class QKeyEvent;
class QString;

// The characters a key press hands to the entry field, as the code page 1251
// bytes they go out as: Enter 0D (with Ctrl 0A), Backspace 08 (with Ctrl 7F)
// and Escape 1B; Ctrl with the key of '@', a Latin letter, '[', '\', ']', '^'
// or '_' 00 to 1F, whatever the layout (where the layout's character has no
// control character, the key's place on a US keyboard decides, so Ctrl with
// the key of Russian С sends 03 as Ctrl+C does), and Ctrl with any other key
// nothing;
// otherwise the printable characters of the key's text. Empty for keys that
// hand over no character (Tab, the arrows, Delete, Home, End, the function
// keys) and for system keys.
std::string TypedBytes(const QKeyEvent &event);

// Alt without Ctrl: a key for the system and the menus, never a character.
// Ctrl with Alt is AltGr on Windows and types the layout's character.
bool IsSystemKey(const QKeyEvent &event);

// The printable characters of a text, such as one an input method commits.
std::string TextBytes(const QString &text);
