#include "terminal/keys/KeyPosition.h"

#include <cstring>

namespace {

// The main block's keycodes run along each row from its first key; the
// keycode after the third row's ' is the grave accent key left of 1.
struct KeyRow {
    unsigned first;
    const char *plain;
    const char *shifted;
};

constexpr KeyRow kRows[] = {
    {10, "1234567890-=", "!@#$%^&*()_+"},
    {24, "qwertyuiop[]", "QWERTYUIOP{}"},
    {38, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
    {51, "\\zxcvbnm,./", "|ZXCVBNM<>?"},
};

} // namespace

char32_t UsKeyCharacter(unsigned keycode, bool shift)
{
    for (const KeyRow &row : kRows) {
        if (keycode >= row.first && keycode - row.first < std::strlen(row.plain))
            return static_cast<unsigned char>((shift ? row.shifted : row.plain)[keycode - row.first]);
    }
    return 0;
}
