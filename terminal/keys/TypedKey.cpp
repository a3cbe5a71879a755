/*
 * Decides which bytes a key press sends. TypedBytes drops system keys, then settles the named
 * keys, then Ctrl without Alt, and only what remains goes by its text. The order matters:
 * Ctrl+Enter has to meet its own case before the general Ctrl rule.
 */
#include "terminal/keys/TypedKey.h"

#include "terminal/keys/KeyBytes.h"

namespace {

bool IsControl(char32_t c)
{
    // The C0 controls, DEL and the C1 range, so a Tab in a key's text sends nothing.
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

std::string OneByte(unsigned char byte)
{
    return std::string(1, static_cast<char>(byte));
}

// Ctrl with Alt is AltGr on Windows: it types the key's text.
bool IsCtrlOnly(KeyModifiers modifiers)
{
    return modifiers.ctrl && !modifiers.alt;
}

} // namespace

bool IsSystemKey(KeyModifiers modifiers)
{
    return modifiers.alt && !modifiers.ctrl;
}

std::string TextBytes(std::u32string_view text, TextEncoding encoding)
{
    std::string bytes;
    for (const char32_t c : text)
        if (!IsControl(c))
            bytes += CharacterBytes(c, encoding);
    return bytes;
}

std::string TypedBytes(const TypedKey &key, const ConsoleOptions &options)
{
    if (IsSystemKey(key.modifiers))
        return {};
    const bool ctrlOnly = IsCtrlOnly(key.modifiers);
    switch (key.named) {
    case NamedKey::Enter:
        return ctrlOnly ? OneByte(kCtrlEnterByte) : EnterBytes(options.enterSends);
    case NamedKey::Backspace:
        return OneByte(ctrlOnly ? kCtrlBackspaceByte : kBackspaceByte);
    case NamedKey::Escape:
        return OneByte(kEscapeByte);
    case NamedKey::Up:
    case NamedKey::Down:
        return {};
    case NamedKey::None:
        break;
    }
    if (ctrlOnly) {
        const int byte = CtrlKeyByte(key.character, key.keycode, key.modifiers.shift);
        // Byte 0 is a real control character, sent as a string of length one; only a negative
        // result means nothing to send.
        return byte < 0 ? std::string() : OneByte(static_cast<unsigned char>(byte));
    }
    return TextBytes(key.text, options.encoding);
}
