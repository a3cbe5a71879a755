/*
 * Encodes a line character by character and adds the Enter bytes; the escape reader calls back
 * into Encoded for plain text.
 */
#include "terminal/keys/SentLine.h"

#include "platform/Utf8.h"
#include "terminal/keys/KeyBytes.h"

namespace {

std::string Encoded(std::string_view text, TextEncoding encoding)
{
    std::string bytes;
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Character read = DecodeUtf8(text.data() + at, text.size() - at);
        bytes += CharacterBytes(read.character, encoding);
        at += read.length;
    }
    return bytes;
}

} // namespace

EscapedLine SentLineBytes(std::string_view line, const ConsoleOptions &options, bool escapes)
{
    EscapedLine sent;
    if (escapes)
        sent = ReadEscapedLine(line, [&options](std::string_view text) { return Encoded(text, options.encoding); });
    else
        sent.bytes = Encoded(line, options.encoding);
    // A hex line gets the ending too: "$ 41" with Cr sends 41 0D. With a problem, bytes must stay
    // empty.
    if (sent.problem.empty())
        sent.bytes += EnterBytes(options.enterSends);
    return sent;
}
