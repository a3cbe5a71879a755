#include "terminal/KeyBytes.h"

#include "platform/CodePage1251.h"
#include "terminal/KeyPosition.h"

unsigned char CharacterByte(char32_t character)
{
    const int byte = UnicodeToCp1251(character);
    return static_cast<unsigned char>(byte < 0 ? '?' : byte);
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
    return byte >= 0 ? byte : ControlCharacterByte(UsKeyCharacter(keycode, shift));
}

bool PassesKeyFilter(unsigned char key)
{
    return key == ',' || (key >= '0' && key <= '9');
}
