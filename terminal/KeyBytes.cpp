/*
 * Turns typed characters and keys into the bytes to send. Characters the code page lacks become
 * '?', while the control lookups answer -1 so that the caller can tell "no control byte" from byte
 * 0.
 */
#include "terminal/KeyBytes.h"

#include "platform/CodePage1251.h"
#include "terminal/CodePages.h"
#include "terminal/KeyPosition.h"
#include "terminal/Utf8.h"

unsigned char CharacterByte(char32_t character)
{
    const int byte = UnicodeToCp1251(character);
    return static_cast<unsigned char>(byte < 0 ? '?' : byte);
}

std::string CharacterBytes(char32_t character, TextEncoding encoding)
{
    std::string bytes;
    if (encoding == TextEncoding::Utf8) {
        AppendUtf8(bytes, character);
        return bytes;
    }
    const int byte = CodePageByte(encoding, character);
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

// '@' to '_' give 0 to 31, and small letters give the same as capitals: 'C' and 'c' are both 3.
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
    // The layout's character goes first; if it has no control byte, as a Cyrillic letter has none,
    // the key's US character decides.
    return byte >= 0 ? byte : ControlCharacterByte(UsKeyCharacter(keycode, shift));
}

bool PassesKeyFilter(unsigned char key)
{
    return key == ',' || (key >= '0' && key <= '9');
}
