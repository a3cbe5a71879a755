/*
 * Sorts a key press in line mode into an action, asking TypedBytes only for Ctrl without Alt.
 */
#include "terminal/keys/LineKey.h"

LineKey LineKeyOf(const TypedKey &key, const ConsoleOptions &options)
{
    if (IsSystemKey(key.modifiers))
        return {LineKeyAction::System, {}};
    // Shift is not looked at, so Shift+Up also walks the history.
    const bool plain = !key.modifiers.ctrl && !key.modifiers.alt;
    switch (key.named) {
    case NamedKey::Enter:
        return {LineKeyAction::SendLine, {}};
    case NamedKey::Up:
        return {plain ? LineKeyAction::Older : LineKeyAction::Edit, {}};
    case NamedKey::Down:
        return {plain ? LineKeyAction::Newer : LineKeyAction::Edit, {}};
    case NamedKey::Backspace:
    case NamedKey::Escape:
        return {};
    case NamedKey::None:
        break;
    }
    // Ctrl with Alt is AltGr: it types the key's character into the line.
    if (!key.modifiers.ctrl || key.modifiers.alt)
        return {};
    std::string bytes = TypedBytes(key, options);
    // Ctrl with a key that has no control byte is left to the field; Ctrl+C gives 03 and SendNow.
    if (bytes.empty())
        return {};
    return {LineKeyAction::SendNow, std::move(bytes)};
}
