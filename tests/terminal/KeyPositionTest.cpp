/*
 * Checks the character a US layout has at a keycode, with and without Shift, against a table; a
 * result of 0 means the key gives no character.
 */
#include "terminal/keys/KeyPosition.h"

#include <gtest/gtest.h>

TEST(KeyPosition, UsCharacterOfEachKey)
{
    // Several rows that expect 0 sit right beside keys that have a character: 9 comes before 10,
    // 22 after 21 and 62 after 61. An offset slip in the lookup would show there.
    struct Case {
        unsigned keycode;
        bool shift;
        char32_t character;
    } const cases[] = {
        {10, false, U'1'}, {11, false, U'2'}, {11, true, U'@'},   {15, false, U'6'}, {15, true, U'^'},
        {20, false, U'-'}, {20, true, U'_'},  {21, true, U'+'},   {24, false, U'q'}, {24, true, U'Q'},
        {34, false, U'['}, {35, false, U']'}, {35, true, U'}'},   {38, false, U'a'}, {47, false, U';'},
        {48, true, U'"'},  {49, false, U'`'}, {51, false, U'\\'}, {51, true, U'|'},  {52, false, U'z'},
        {54, false, U'c'}, {54, true, U'C'},  {58, false, U'm'},  {61, false, U'/'}, {61, true, U'?'},
        {0, false, 0},     {9, false, 0},     {22, false, 0},     {23, false, 0},    {36, false, 0},
        {37, false, 0},    {50, true, 0},     {62, false, 0},     {65, false, 0},    {255, false, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(UsKeyCharacter(c.keycode, c.shift), c.character) << c.keycode << (c.shift ? " with Shift" : "");
}
