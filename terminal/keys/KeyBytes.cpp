/*
 * Turns characters and keys into the bytes they send. CtrlKeyByte asks ControlCharacterByte up to
 * twice, first about the layout's character and then about the US one on the same key.
 */
#include "terminal/keys/KeyBytes.h"

#include "platform/Utf8.h"
#include "terminal/keys/KeyPosition.h"
#include "terminal/text/CodePages.h"

std::string CharacterBytes(char32_t character, TextEncoding encoding)
{
    std::string bytes;
    if (encoding == TextEncoding::Utf8) {
        AppendUtf8(bytes, character);
        return bytes;
    }
    const int byte = CodePageByte(encoding, character);
    // CodePageByte gives a negative number for a character the code page lacks.
    bytes += static_cast<char>(byte < 0 ? '?' : byte);
    return bytes;
}

std::string EnterBytes(EnterSends enterSends)
{
    switch (enterSends) {
    case EnterSends::Lf:
        return "\n";
    case EnterSends::CrLf:
        return "\r\n";
    case EnterSends::Cr:
        break;
    }
    return std::string(1, static_cast<char>(kEnterByte));
}

int ControlCharacterByte(char32_t character)
{
    if (character >= U'@' && character <= U'_')
        return static_cast<int>(character - U'@');
    if (character >= U'a' && character <= U'z')
        return static_cast<int>(character - U'a') + 1;
    return -1;
}

int CtrlKeyByte(char32_t layoutCharacter, unsigned keycode, bool shift)
{
    const int byte = ControlCharacterByte(layoutCharacter);
    // Zero is a real result (Ctrl+@), so only a negative one falls back. A Cyrillic letter at
    // keycode 54 gives the US c, hence 3.
    return byte >= 0 ? byte : ControlCharacterByte(UsKeyCharacter(keycode, shift));
}

bool PassesKeyFilter(unsigned char key)
{
    return key == ',' || (key >= '0' && key <= '9');
}
