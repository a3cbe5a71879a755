// What a key sends, the whole rule from a key and its modifiers to bytes, and
// the filter of the entry field. Over the whole range at start: exactly the
// comma and the ten digits pass, every byte of code page 1251 comes back as
// itself through its character, and Ctrl reaches every control character.
// Per input: a system key sends nothing; Enter, Backspace and Escape send
// their bytes; Ctrl with a key sends the control character of the layout's
// character, else of the US character on the same key, else nothing; any
// other key sends each printable character of its text in the encoding, a
// single-byte encoding's byte for it or '?', never another character's byte.
//
// Input: byte 0: Shift, Ctrl and Alt (bits 0 to 2), the named key (bits 3 and
// 4), the encoding (bits 5 and 6); byte 1: what Enter sends (0 to 2) ; byte 2:
// the keycode; then 4 bytes, the layout's character (any 32-bit value); the
// rest, 3 bytes a character, the key's text.
#include "Require.h"
#include "platform/CodePage1251.h"
#include "platform/Utf8.h"
#include "terminal/keys/KeyBytes.h"
#include "terminal/keys/KeyPosition.h"
#include "terminal/keys/TypedKey.h"
#include "terminal/text/CodePages.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

namespace {

constexpr NamedKey kNamedKeys[] = {NamedKey::None, NamedKey::Enter, NamedKey::Backspace, NamedKey::Escape};
constexpr TextEncoding kEncodings[] = {TextEncoding::Cp1251, TextEncoding::Utf8, TextEncoding::Koi8r,
                                       TextEncoding::Cp866};
constexpr EnterSends kEnterSends[] = {EnterSends::Cr, EnterSends::Lf, EnterSends::CrLf};

// The control character is the character's low five bits, for the 32 codes
// from '@' to '_' and for the small letters.
int ControlOf(char32_t character)
{
    const bool hasOne = (character >= 0x40 && character <= 0x5F) || (character >= U'a' && character <= U'z');
    return hasOne ? static_cast<int>(character & 0x1F) : -1;
}

bool IsPrintable(char32_t c)
{
    return c >= 0x20 && (c < 0x7F || c >= 0xA0);
}

std::string OneByte(int byte)
{
    return std::string(1, static_cast<char>(byte));
}

// What Enter sends without Ctrl, read off the option's name.
std::string EnterOf(EnterSends enterSends)
{
    return enterSends == EnterSends::Cr ? "\r" : enterSends == EnterSends::Lf ? "\n" : "\r\n";
}

// What Ctrl with the key sends: the layout's character decides, else the US one.
std::string CtrlOf(const TypedKey &key)
{
    const int layout = ControlOf(key.character);
    if (layout >= 0)
        return OneByte(layout);
    const int us = ControlOf(UsKeyCharacter(key.keycode, key.modifiers.shift));
    return us >= 0 ? OneByte(us) : std::string();
}

// The text's printable characters went out each as itself, in the encoding.
void CheckText(const std::u32string &text, TextEncoding encoding, const std::string &bytes)
{
    std::size_t at = 0;
    for (const char32_t c : text) {
        if (!IsPrintable(c))
            continue;
        Require(at < bytes.size(), "every printable character sends bytes");
        if (encoding == TextEncoding::Utf8) {
            const Utf8Character sent = DecodeUtf8(bytes.data() + at, bytes.size() - at);
            Require(sent.wellFormed && sent.character == c, "UTF-8 sends the character itself");
            at += sent.length;
            continue;
        }
        const auto byte = static_cast<unsigned char>(bytes[at++]);
        const int own = CodePageByte(encoding, c);
        Require(own >= 0 ? byte == own : byte == '?', "a character sends its own byte, or '?' where it has none");
        Require(own < 0 || CodePageCharacter(encoding, byte) == c, "a byte sent stands for the character typed");
    }
    Require(at == bytes.size(), "nothing but the text's printable characters is sent");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    int passing = 0;
    for (unsigned key = 0; key < 256; ++key) {
        const bool passes = PassesKeyFilter(static_cast<unsigned char>(key));
        passing += passes;
        Require(passes == (key == ',' || (key >= '0' && key <= '9')), "only the comma and the digits pass");
        const char32_t character = Cp1251ToUnicode(static_cast<unsigned char>(key));
        const std::string typed = TypedBytes(TypedKey{NamedKey::None, character, 0, {character}, {}}, {});
        Require(!IsPrintable(character) || typed == OneByte(static_cast<int>(key)),
                "every printable byte comes back through its character");
    }
    Require(passing == 11, "exactly eleven codes pass");
    std::set<std::string> reached;
    for (char32_t character = 0; character < 0x80; ++character) {
        KeyModifiers ctrl;
        ctrl.ctrl = true;
        reached.insert(TypedBytes(TypedKey{NamedKey::None, character, 0, {}, ctrl}, {}));
    }
    for (int control = 0; control < 0x20; ++control)
        Require(reached.count(OneByte(control)) == 1, "Ctrl reaches every control character from 00 to 1F");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 7)
        return 0;
    TypedKey key;
    key.modifiers.shift = (data[0] & 0x01) != 0;
    key.modifiers.ctrl = (data[0] & 0x02) != 0;
    key.modifiers.alt = (data[0] & 0x04) != 0;
    key.named = kNamedKeys[(data[0] >> 3) & 0x03];
    ConsoleOptions options;
    options.encoding = kEncodings[(data[0] >> 5) & 0x03];
    options.enterSends = kEnterSends[data[1] % 3];
    key.keycode = data[2];
    key.character = static_cast<char32_t>(data[3]) | static_cast<char32_t>(data[4]) << 8 |
                    static_cast<char32_t>(data[5]) << 16 | static_cast<char32_t>(data[6]) << 24;
    // A text holds Unicode scalar values only, as the toolkit gives it.
    for (std::size_t i = 7; i + 3 <= size; i += 3) {
        const char32_t c = (static_cast<char32_t>(data[i]) | static_cast<char32_t>(data[i + 1]) << 8 |
                            static_cast<char32_t>(data[i + 2]) << 16) %
                           0x110000;
        key.text += c >= 0xD800 && c < 0xE000 ? U'\uFFFD' : c;
    }

    const std::string bytes = TypedBytes(key, options);
    const bool ctrlOnly = key.modifiers.ctrl && !key.modifiers.alt;
    if (IsSystemKey(key.modifiers)) {
        Require(key.modifiers.alt && !key.modifiers.ctrl, "only Alt without Ctrl is a system key");
        Require(bytes.empty(), "a system key sends nothing");
        return 0;
    }
    switch (key.named) {
    case NamedKey::Enter:
        Require(bytes == (ctrlOnly ? "\n" : EnterOf(options.enterSends)), "Enter sends what the options say, Ctrl LF");
        return 0;
    case NamedKey::Backspace:
        Require(bytes == (ctrlOnly ? "\x7F" : "\b"), "Backspace sends 08, with Ctrl 7F");
        return 0;
    case NamedKey::Escape:
        Require(bytes == "\x1B", "Escape sends 1B");
        return 0;
    case NamedKey::None:
        break;
    }
    if (ctrlOnly)
        Require(bytes == CtrlOf(key), "Ctrl sends the control character of the layout's key, else the US key's");
    else
        CheckText(key.text, options.encoding, bytes);
    return 0;
}
