/*
 * Converts text between code page 1251 and Unicode one character at a time. The string functions
 * walk their input and pass each character through the single-character functions, which share one
 * table for bytes 0x80 to 0xBF and use arithmetic or identity for the rest. Both directions rely
 * on the same split, so a byte turned into Unicode comes back as the same byte.
 */
#include "platform/CodePage1251.h"

#include "platform/Utf8.h"

#include <array>

namespace {

// 0x80..0xBF; 0x98 is unassigned and maps to the C1 control of the same value.
constexpr std::array<char16_t, 64> kHighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

} // namespace

char16_t Cp1251ToUnicode(unsigned char byte)
{
    if (byte < 0x80)
        return byte;
    // The letters from U+0410 to U+044F are contiguous in both sets: byte 0xE0 gives 0x0410 + 0x20
    // = U+0430.
    if (byte >= 0xC0)
        return static_cast<char16_t>(0x0410 + (byte - 0xC0));
    return kHighHalf[byte - 0x80];
}

int UnicodeToCp1251(char32_t ch)
{
    if (ch < 0x80)
        return static_cast<int>(ch);
    if (ch >= 0x0410 && ch <= 0x044F)
        return static_cast<int>(0xC0 + (ch - 0x0410));
    // The index found is the distance from 0x80: U+20AC sits at index 8 and gives byte 0x88.
    for (size_t i = 0; i < kHighHalf.size(); ++i)
        if (kHighHalf[i] == ch)
            return static_cast<int>(0x80 + i);
    return -1;
}

std::string Utf8ToCp1251(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (size_t pos = 0; pos < utf8.size();) {
        const Utf8Character c = DecodeUtf8(utf8.data() + pos, utf8.size() - pos);
        // A malformed byte has length 1, so the loop still advances, and its U+FFFD ends as one
        // '?'.
        pos += c.length;
        const int byte = UnicodeToCp1251(c.character);
        out += static_cast<char>(byte < 0 ? '?' : byte);
    }
    return out;
}

std::string Cp1251ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes)
        AppendUtf8(out, Cp1251ToUnicode(static_cast<unsigned char>(c)));
    return out;
}
