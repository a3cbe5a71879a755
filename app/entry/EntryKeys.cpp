#include "app/entry/EntryKeys.h"

#include <QKeyEvent>

namespace {

NamedKey NamedKeyOf(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return NamedKey::Enter;
    case Qt::Key_Backspace:
        return NamedKey::Backspace;
    case Qt::Key_Escape:
        return NamedKey::Escape;
    case Qt::Key_Up:
        return NamedKey::Up;
    case Qt::Key_Down:
        return NamedKey::Down;
    default:
        return NamedKey::None;
    }
}

} // namespace

TypedKey TypedKeyOf(const QKeyEvent &event)
{
    TypedKey key;
    key.named = NamedKeyOf(event.key());
    // A character key's code is its character; the others' lie beyond Unicode.
    key.character = static_cast<char32_t>(event.key());
    // Qt's native scan code on Linux (xcb, Wayland) is the XKB keycode.
    key.keycode = event.nativeScanCode();
    key.text = CharactersOf(event.text());
    key.modifiers.shift = event.modifiers().testFlag(Qt::ShiftModifier);
    key.modifiers.ctrl = event.modifiers().testFlag(Qt::ControlModifier);
    key.modifiers.alt = event.modifiers().testFlag(Qt::AltModifier);
    return key;
}

std::u32string CharactersOf(const QString &text)
{
    const QList<uint> characters = text.toUcs4();
    return std::u32string(characters.begin(), characters.end());
}
