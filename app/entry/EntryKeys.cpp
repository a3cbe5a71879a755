#include "app/entry/EntryKeys.h"

#include "terminal/keys/KeyBytes.h"

#include <QKeyEvent>

namespace {
bool IsControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

std::string OneByte(unsigned char byte)
{
    return std::string(1, static_cast<char>(byte));
}

// Ctrl with Alt is AltGr on Windows: it types the key's text.
bool IsCtrlOnly(const QKeyEvent &event)
{
    return (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == Qt::ControlModifier;
}
} // namespace

bool IsSystemKey(const QKeyEvent &event)
{
    return (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == Qt::AltModifier;
}

std::string TextBytes(const QString &text, TextEncoding encoding)
{
    std::string bytes;
    for (const char32_t c : text.toUcs4())
        if (!IsControl(c))
            bytes += CharacterBytes(c, encoding);
    return bytes;
}

std::string TypedBytes(const QKeyEvent &event, const ConsoleOptions &options)
{
    if (IsSystemKey(event))
        return {};
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return IsCtrlOnly(event) ? OneByte(kCtrlEnterByte) : EnterBytes(options.enterSends);
    case Qt::Key_Backspace:
        return OneByte(IsCtrlOnly(event) ? kCtrlBackspaceByte : kBackspaceByte);
    case Qt::Key_Escape:
        return OneByte(kEscapeByte);
    default:
        break;
    }
    if (IsCtrlOnly(event)) {
        // Qt's native scan code on Linux (xcb, Wayland) is the XKB keycode.
        const int byte = CtrlKeyByte(static_cast<char32_t>(event.key()), event.nativeScanCode(),
                                     event.modifiers().testFlag(Qt::ShiftModifier));
        return byte < 0 ? std::string() : OneByte(static_cast<unsigned char>(byte));
    }
    return TextBytes(event.text(), options.encoding);
}
