// The bytes a key sends and the filter of the entry field. Over the whole range
// at start: exactly the comma and the ten digits pass, and every byte of code
// page 1251 comes back as itself through its character. Per input: any
// character gives its code page byte or '?', never another character's byte,
// and Ctrl gives the control character of '@' to '_' and of the small Latin
// letters only.
//
// Input: 4 bytes, a character code (any 32-bit value).
#include "Require.h"
#include "platform/CodePage1251.h"
#include "terminal/keys/KeyBytes.h"

#include <cstddef>
#include <cstdint>
#include <map>

namespace {

// Each character of the code page with its byte, read off the decoding table.
std::map<char32_t, unsigned char> EncodingTable()
{
    std::map<char32_t, unsigned char> table;
    for (unsigned byte = 0; byte < 256; ++byte)
        table.emplace(Cp1251ToUnicode(static_cast<unsigned char>(byte)), static_cast<unsigned char>(byte));
    return table;
}

const std::map<char32_t, unsigned char> &Encoding()
{
    static const std::map<char32_t, unsigned char> table = EncodingTable();
    return table;
}

// What typing the character sends in code page 1251: always one byte.
unsigned char Cp1251Byte(char32_t character)
{
    return static_cast<unsigned char>(CharacterBytes(character, TextEncoding::Cp1251).at(0));
}

// The control character is the character's low five bits, for the 32 codes
// from '@' to '_' and for the small letters.
int ControlOf(char32_t character)
{
    const bool hasOne = (character >= 0x40 && character <= 0x5F) || (character >= U'a' && character <= U'z');
    return hasOne ? static_cast<int>(character & 0x1F) : -1;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    int passing = 0;
    for (unsigned key = 0; key < 256; ++key) {
        const bool passes = PassesKeyFilter(static_cast<unsigned char>(key));
        passing += passes;
        Require(passes == (key == ',' || (key >= '0' && key <= '9')), "only the comma and the digits pass");
        Require(Cp1251Byte(Cp1251ToUnicode(static_cast<unsigned char>(key))) == key,
                "every byte comes back through its character");
    }
    Require(passing == 11, "exactly eleven codes pass");
    bool reached[32] = {};
    for (char32_t character = 0; character < 0x80; ++character) {
        const int control = ControlCharacterByte(character);
        if (control >= 0)
            reached[control] = true;
    }
    for (const bool each : reached)
        Require(each, "Ctrl reaches every control character from 00 to 1F");
    Require(Encoding().size() == 256, "the code page has 256 distinct characters");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 4)
        return 0;
    const char32_t character = static_cast<char32_t>(data[0]) | static_cast<char32_t>(data[1]) << 8 |
                               static_cast<char32_t>(data[2]) << 16 | static_cast<char32_t>(data[3]) << 24;

    const unsigned char byte = Cp1251Byte(character);
    const auto known = Encoding().find(character);
    if (known != Encoding().end())
        Require(byte == known->second, "a character of the code page sends its byte");
    else
        Require(byte == '?', "a character the code page lacks sends '?'");

    const int control = ControlCharacterByte(character);
    Require(control == ControlOf(character), "Ctrl sends 00 to 1F for '@' to '_' and the small letters, nothing else");
    if (control > 0 && control <= 0x1A)
        Require(ControlCharacterByte(character ^ 0x20) == control, "both cases of a letter send the same byte");
    Require(PassesKeyFilter(byte) == (byte == ',' || (byte >= '0' && byte <= '9')),
            "the filter keeps the sent byte only if it is a comma or a digit");
    return 0;
}
