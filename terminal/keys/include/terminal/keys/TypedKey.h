#pragma once
// A key pressed in the entry field as plain values, and what it sends: the
// whole rule from a key and its modifiers to bytes, whatever toolkit reports
// the key.
#include "terminal/options/ConsoleOptions.h"

#include <string>
#include <string_view>

// The keys the rule knows by what they are rather than by their character.
enum class NamedKey { None, Enter, Backspace, Escape, Up, Down };

struct KeyModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

struct TypedKey {
    // Enter stands for the keypad's too.
    NamedKey named = NamedKey::None;
    // The layout's character on the key, a letter in upper case; a value
    // beyond Unicode for a key that has none.
    char32_t character = 0;
    // The key's XKB keycode, its place on the keyboard whatever the layout.
    unsigned keycode = 0;
    // The characters the key types.
    std::u32string text;
    KeyModifiers modifiers;
};

// Alt without Ctrl: a key for the system and the menus, never a character.
// Ctrl with Alt is AltGr on Windows and types the layout's character.
bool IsSystemKey(KeyModifiers modifiers);

// The bytes a key sends in the options' encoding: Enter what the options say
// (CR unless told otherwise; with Ctrl 0A whatever they say), Backspace 08
// (with Ctrl 7F) and Escape 1B; Ctrl with the key of '@', a Latin letter, '[',
// '\', ']', '^' or '_' 00 to 1F, whatever the layout (where the layout's
// character has no control character, the key's place on a US keyboard
// decides, so Ctrl with the key of Russian С sends 03 as Ctrl+C does), and
// Ctrl with any other key nothing; otherwise the printable characters of the
// key's text. Empty for keys that type no character (Tab, the arrows, Delete,
// Home, End, the function keys) and for system keys.
std::string TypedBytes(const TypedKey &key, const ConsoleOptions &options);

// The printable characters of a text, such as one an input method commits,
// in the encoding.
std::string TextBytes(std::u32string_view text, TextEncoding encoding);
