/*
 * Turns a key press into bytes: Alt without Ctrl is taken off the key and comes back as an ESC in
 * front; with Ctrl it stays on the key.
 */
#include "terminal/screen/TerminalTypedBytes.h"

#include "terminal/keys/KeyBytes.h"

std::string TerminalTypedBytes(const TypedKey &key, const ConsoleOptions &options)
{
    TypedKey plain = key;
    const bool meta = key.modifiers.alt && !key.modifiers.ctrl;
    if (meta)
        plain.modifiers.alt = false;
    std::string bytes;
    if (plain.named == NamedKey::Backspace)
        bytes = std::string(1, char(plain.modifiers.ctrl ? kBackspaceByte : kCtrlBackspaceByte));
    else
        bytes = TypedBytes(plain, options);
    // A key that gives no bytes sends no lone ESC.
    if (meta && !bytes.empty())
        bytes.insert(bytes.begin(), char(kEscapeByte));
    return bytes;
}
