/*
 * Translates Qt key events into the terminal's own keys and modifiers. Function and navigation
 * keys are matched first, then the keypad's characters; a key found in neither group gives
 * nullopt.
 */
#include "app/console/TerminalKeys.h"

#include <QKeyEvent>

namespace {

std::optional<TerminalKey> KeypadKeyOf(int key)
{
    // Counts on both sets of digits being consecutive: Qt::Key_7 becomes Keypad0 + 7.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return TerminalKey(int(TerminalKey::Keypad0) + (key - Qt::Key_0));
    switch (key) {
    case Qt::Key_Plus:
        return TerminalKey::KeypadPlus;
    case Qt::Key_Minus:
        return TerminalKey::KeypadMinus;
    case Qt::Key_Asterisk:
        return TerminalKey::KeypadMultiply;
    case Qt::Key_Slash:
        return TerminalKey::KeypadDivide;
    case Qt::Key_Period:
    // The keypad's decimal key gives a period or a comma depending on the keyboard layout; both
    // mean the same key here.
    case Qt::Key_Comma:
        return TerminalKey::KeypadPeriod;
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<TerminalKey> TerminalKeyOf(const QKeyEvent &event)
{
    const int key = event.key();
    // F1 to F12 must be consecutive in TerminalKey as they are in Qt, so that F5 becomes F1 + 4.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return TerminalKey(int(TerminalKey::F1) + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Up:
        return TerminalKey::Up;
    case Qt::Key_Down:
        return TerminalKey::Down;
    case Qt::Key_Left:
        return TerminalKey::Left;
    case Qt::Key_Right:
        return TerminalKey::Right;
    case Qt::Key_Home:
        return TerminalKey::Home;
    case Qt::Key_End:
        return TerminalKey::End;
    case Qt::Key_PageUp:
        return TerminalKey::PageUp;
    case Qt::Key_PageDown:
        return TerminalKey::PageDown;
    case Qt::Key_Insert:
        return TerminalKey::Insert;
    case Qt::Key_Delete:
        return TerminalKey::Delete;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return TerminalKey::Tab;
    default:
        break;
    }
    // Reached after the navigation keys, so a keypad key that Qt reports as Home or an arrow is
    // taken as that key. The modifier separates a keypad digit from the same digit in the main
    // row, which gives nullopt.
    if (event.modifiers().testFlag(Qt::KeypadModifier))
        return KeypadKeyOf(key);
    return std::nullopt;
}

TerminalModifiers TerminalModifiersOf(const QKeyEvent &event)
{
    TerminalModifiers modifiers;
    // Qt reports Shift+Tab as Key_Backtab. TerminalKeyOf() turns that into plain Tab, so the shift
    // is kept here.
    modifiers.shift = event.modifiers().testFlag(Qt::ShiftModifier) || event.key() == Qt::Key_Backtab;
    modifiers.ctrl = event.modifiers().testFlag(Qt::ControlModifier);
    modifiers.alt = event.modifiers().testFlag(Qt::AltModifier);
    return modifiers;
}
