#include "terminal/KeyBytes.h"

#include "platform/CodePage1251.h"

unsigned char CharacterByte(char32_t character)
{
    const int byte = UnicodeToCp1251(character);
    return static_cast<unsigned char>(byte < 0 ? '?' : byte);
}

int ControlLetterByte(char32_t letter)
{
    if (letter >= U'a' && letter <= U'z')
        return static_cast<int>(letter - U'a') + 1;
    if (letter >= U'A' && letter <= U'Z')
        return static_cast<int>(letter - U'A') + 1;
    return -1;
}

bool PassesKeyFilter(unsigned char key)
{
    return key == ',' || (key >= '0' && key <= '9');
}
