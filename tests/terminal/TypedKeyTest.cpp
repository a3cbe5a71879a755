/*
 * Checks how one key press, given as a named key, key value, keycode, text and modifiers, becomes
 * bytes, and how a run of text does. Unlike the terminal's own rule, Alt here sends nothing, and
 * Backspace sends 0x08 with 0x7F on Ctrl.
 */
#include "terminal/keys/TypedKey.h"

#include <gtest/gtest.h>

namespace {

constexpr unsigned kKeycodeOfC = 54;
constexpr char32_t kKeyTab = 0x01000001;

KeyModifiers With(bool shift, bool ctrl, bool alt)
{
    KeyModifiers modifiers;
    modifiers.shift = shift;
    modifiers.ctrl = ctrl;
    modifiers.alt = alt;
    return modifiers;
}

} // namespace

TEST(TypedKey, TheWholeRule)
{
    const KeyModifiers none;
    const KeyModifiers ctrl = With(false, true, false);
    const KeyModifiers alt = With(false, false, true);
    // AltGr arrives as Ctrl and Alt together, so the pair has to type its text, though Alt alone
    // sends nothing and Ctrl alone makes control codes.
    const KeyModifiers altGr = With(false, true, true);
    struct Case {
        const char *what;
        TypedKey key;
        EnterSends enterSends;
        std::string bytes;
    } const cases[] = {
        {"Enter", {NamedKey::Enter, 0, 0, U"\r", none}, EnterSends::CrLf, "\r\n"},
        {"Ctrl+Enter", {NamedKey::Enter, 0, 0, U"\r", ctrl}, EnterSends::CrLf, "\n"},
        {"Backspace", {NamedKey::Backspace, 0, 0, U"\b", none}, EnterSends::Cr, "\b"},
        {"Ctrl+Backspace", {NamedKey::Backspace, 0, 0, U"", ctrl}, EnterSends::Cr, "\x7F"},
        {"Escape", {NamedKey::Escape, 0, 0, U"\x1B", none}, EnterSends::Cr, "\x1B"},
        {"Alt+Enter", {NamedKey::Enter, 0, 0, U"\r", alt}, EnterSends::Cr, ""},
        {"Alt+a", {NamedKey::None, U'A', 38, U"a", alt}, EnterSends::Cr, ""},
        {"AltGr types its text", {NamedKey::None, U'€', 26, U"€", altGr}, EnterSends::Cr, "\x88"},
        {"Ctrl+C", {NamedKey::None, U'C', kKeycodeOfC, U"\x03", ctrl}, EnterSends::Cr, "\x03"},
        {"Ctrl with the key of С", {NamedKey::None, U'С', kKeycodeOfC, U"", ctrl}, EnterSends::Cr, "\x03"},
        {"Ctrl+Tab", {NamedKey::None, kKeyTab, 23, U"\t", ctrl}, EnterSends::Cr, ""},
        {"Tab", {NamedKey::None, kKeyTab, 23, U"\t", none}, EnterSends::Cr, ""},
        {"a Russian letter", {NamedKey::None, U'Я', 39, U"Я", none}, EnterSends::Cr, "\xDF"},
    };
    for (const auto &c : cases) {
        // The encoding is left at its default, which the expected bytes show to be code page 1251:
        // Я is 0xDF and the euro sign 0x88.
        ConsoleOptions options;
        options.enterSends = c.enterSends;
        EXPECT_EQ(TypedBytes(c.key, options), c.bytes) << c.what;
    }
}

TEST(TypedKey, TextSendsItsPrintableCharactersInTheEncoding)
{
    // The tab, 0x7F and U+0085 are control characters and drop out; Я and ё take two bytes each.
    EXPECT_EQ(TextBytes(U"a\tЯ\x7F\u0085ё", TextEncoding::Utf8), "a\xD0\xAF\xD1\x91");
    // Code page 866 has no place for the Chinese character, so a question mark goes instead.
    EXPECT_EQ(TextBytes(U"中1", TextEncoding::Cp866), "?1");
}
