/*
 * Turns copied console bytes into UTF-8 for the log, by way of UTF-16. ToCopiedText does the first
 * step, and the loop then joins surrogate pairs before encoding them.
 */
#include "terminal/LogCopiedText.h"

#include "terminal/ConsoleText.h"

#include <vector>

namespace {

void AppendUtf8(char32_t ch, std::string &out)
{
    if (ch < 0x80) {
        out += char(ch);
    } else if (ch < 0x800) {
        // U+0416 gives 0xC0 | 0x10 and 0x80 | 0x16, the bytes D0 96.
        out += char(0xC0 | ch >> 6);
        out += char(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        out += char(0xE0 | ch >> 12);
        out += char(0x80 | (ch >> 6 & 0x3F));
        out += char(0x80 | (ch & 0x3F));
    } else {
        out += char(0xF0 | ch >> 18);
        out += char(0x80 | (ch >> 12 & 0x3F));
        out += char(0x80 | (ch >> 6 & 0x3F));
        out += char(0x80 | (ch & 0x3F));
    }
}

} // namespace

// Code page 1251 whatever the encoding, as the console shows it today.
std::string LogCopiedText(const char *bytes, std::size_t count, TextEncoding)
{
    // Sized for one unit per byte, then cut to the count ToCopiedText returns.
    std::vector<char16_t> text(count);
    text.resize(ToCopiedText(bytes, count, text.data()));
    std::string utf8;
    utf8.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        const bool pair =
            unit >= 0xD800 && unit < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000;
        if (pair) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600; ++i steps past the second half.
            AppendUtf8(0x10000 + (char32_t(unit - 0xD800) << 10) + (text[++i] - 0xDC00), utf8);
        } else {
            AppendUtf8(unit, utf8);
        }
    }
    return utf8;
}
