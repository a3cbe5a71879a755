#pragma once
#include <string>

class QKeyEvent;
class QString;

// The characters a key press hands to the entry field, as the code page 1251
// bytes they go out as: Enter 0D, Backspace 08 and Escape 1B with any
// modifiers; Ctrl with a Latin letter 01 to 1A, whatever the layout, and Ctrl
// with any other key nothing; otherwise the printable characters of the key's
// text. Empty for keys that hand over no character (Tab, the arrows, Delete,
// Home, End, the function keys): the field acts on those as usual.
std::string TypedBytes(const QKeyEvent &event);

// The printable characters of a text, such as one an input method commits.
std::string TextBytes(const QString &text);
