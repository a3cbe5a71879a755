/*
 * Pins down the bytes that single keys and pasted text turn into under a given encoding and Enter
 * setting.
 */
#include "terminal/screen/TerminalTypedBytes.h"
#include "terminal/screen/PastedText.h"

#include <gtest/gtest.h>

TEST(TerminalTypedBytes, EntryFieldRuleWithAltAsEscapeAndBackspaceAsDelete)
{
    KeyModifiers alt;
    alt.alt = true;
    KeyModifiers ctrl;
    ctrl.ctrl = true;
    // In the Cyrillic С case the key value is not Latin and the text is empty, which leaves this
    // keycode to lead to 0x03.
    constexpr unsigned kKeycodeOfC = 54;
    struct Case {
        const char *what;
        TypedKey key;
        std::string bytes;
    } const cases[] = {
        {"a letter in the encoding", {NamedKey::None, U'Я', 39, U"я", {}}, "\xD1\x8F"},
        {"Enter as the options say", {NamedKey::Enter, 0, 0, U"\r", {}}, "\r\n"},
        {"Ctrl with the key of С", {NamedKey::None, U'С', kKeycodeOfC, U"", ctrl}, "\x03"},
        {"Alt+x", {NamedKey::None, U'X', 53, U"x", alt}, "\x1bx"},
        {"Alt+Enter", {NamedKey::Enter, 0, 0, U"\r", alt}, "\x1b\r\n"},
        {"Backspace", {NamedKey::Backspace, 0, 0, U"\b", {}}, "\x7f"},
        {"Ctrl+Backspace", {NamedKey::Backspace, 0, 0, U"", ctrl}, "\b"},
        {"Alt alone", {NamedKey::None, 0x01001023, 64, U"", alt}, ""},
    };
    ConsoleOptions options;
    options.encoding = TextEncoding::Utf8;
    options.enterSends = EnterSends::CrLf;
    for (const auto &c : cases)
        EXPECT_EQ(TerminalTypedBytes(c.key, options), c.bytes) << c.what;
}

TEST(PastedBytes, LineBreaksAsCrControlsLeftOut)
{
    // CR LF gives one CR and so does a lone LF. The tab stays while ESC and BEL go, so ESC[201~
    // arrives as the plain text [201~.
    EXPECT_EQ(PastedBytes(U"ls\r\nцвет\n\tx\x1b[201~\x07\rz", TextEncoding::Cp1251),
              "ls\r\xF6\xE2\xE5\xF2\r\tx[201~\rz");
}
