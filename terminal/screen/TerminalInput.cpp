/*
 * Appends device bytes to out as UTF-8: encodings that are not single-byte pass unchanged, the
 * others go through their code page, with runs of ASCII copied whole.
 */
#include "terminal/screen/TerminalInput.h"

#include "platform/Utf8.h"
#include "terminal/text/CodePages.h"
#include "terminal/text/EncodedText.h"

void AppendTerminalInput(TextEncoding encoding, const char *bytes, std::size_t count, std::string &out)
{
    if (!IsSingleByte(encoding)) {
        out.append(bytes, count);
        return;
    }
    out.reserve(out.size() + count);
    for (std::size_t i = 0; i < count; ++i) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            const std::size_t from = i;
            // Stops on the run's last byte, because the for loop then steps past it.
            while (i + 1 < count && static_cast<unsigned char>(bytes[i + 1]) < 0x80)
                ++i;
            out.append(bytes + from, i + 1 - from);
            continue;
        }
        const auto byte = static_cast<unsigned char>(bytes[i]);
        const char32_t character = CodePageCharacter(encoding, byte);
        // Below 0xA0 the character would be a C1 control, so a glyph goes out instead.
        AppendUtf8(out, character < 0xA0 ? Utf8ViewGlyph(character) : character);
    }
}
