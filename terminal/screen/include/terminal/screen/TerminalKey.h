/*
 * Plain values that name a key and what is held with it; TerminalScreen::keyBytes takes one of
 * each and gives the bytes to send. Modifiers start unset, so a default TerminalModifiers means
 * the key alone.
 */
#pragma once
// The keys whose bytes the terminal's modes decide, and their modifiers.

enum class TerminalKey {
    Up,
    Down,
    Left,
    Right,
    Home,
    End,
    PageUp,
    PageDown,
    Insert,
    Delete,
    Tab,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Keypad0,
    Keypad1,
    Keypad2,
    Keypad3,
    Keypad4,
    Keypad5,
    Keypad6,
    Keypad7,
    Keypad8,
    Keypad9,
    KeypadPlus,
    KeypadMinus,
    KeypadMultiply,
    KeypadDivide,
    KeypadPeriod,
    KeypadEnter,
};

struct TerminalModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};
