/*
 * Turns pasted text into bytes for the port: each line end becomes one CR, tabs pass, and other
 * control characters are dropped.
 */
#include "terminal/screen/PastedText.h"

#include "terminal/keys/KeyBytes.h"

std::string PastedBytes(std::u32string_view text, TextEncoding encoding)
{
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == U'\r' || c == U'\n') {
            bytes += '\r';
            // CR LF counts as one line end, so CR LF LF gives two CRs.
            if (c == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n')
                ++i;
        } else if (c == U'\t') {
            bytes += '\t';
        } else if (c >= 0x20 && (c < 0x7F || c >= 0xA0)) {
            // ESC, DEL and 0x80 to 0x9F fail this test.
            bytes += CharacterBytes(c, encoding);
        }
    }
    return bytes;
}
