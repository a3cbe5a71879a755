/*
 * Passes a raw source's chunks on with their line breaks replaced and their UTF-8 characters put
 * into the device's encoding. next() pulls a chunk and convert() rewrites it; an ending that only
 * later bytes can settle waits in carried_ and goes before the next chunk. Once the raw source
 * ends, convert() holds nothing back.
 */
#include "terminal/send/TextSource.h"

#include "platform/Utf8.h"
#include "terminal/keys/KeyBytes.h"

#include <utility>

namespace {

const char *BreakBytes(LineEnding lineEnding)
{
    switch (lineEnding) {
    case LineEnding::Cr:
        return "\r";
    case LineEnding::Lf:
        return "\n";
    case LineEnding::CrLf:
        return "\r\n";
    case LineEnding::AsFile:
        break;
    }
    // Null tells convert() to leave the line breaks as they are.
    return nullptr;
}

} // namespace

TextSource::TextSource(std::unique_ptr<SendSource> raw, LineEnding lineEnding, TextEncoding encoding)
    : raw_(std::move(raw)), lineEnding_(lineEnding), encoding_(encoding)
{
}

bool TextSource::next(Chunk &chunk)
{
    while (!ended_) {
        Chunk in;
        ended_ = !raw_->next(in);
        if (ended_)
            in = {};
        std::string text = std::move(carried_);
        carried_.clear();
        text += in.bytes;
        chunk.bytes.clear();
        chunk.sourceBytes = in.sourceBytes;
        convert(text, ended_, chunk.bytes);
        // A chunk carried over whole still goes out, with no bytes, so that its sourceBytes are
        // counted.
        if (!chunk.bytes.empty() || chunk.sourceBytes > 0)
            return true;
    }
    return false;
}

void TextSource::convert(const std::string &in, bool last, std::string &out)
{
    const char *lineBreak = BreakBytes(lineEnding_);
    std::size_t at = 0;
    while (at < in.size()) {
        const char byte = in[at];
        const std::size_t left = in.size() - at;
        if (lineBreak && (byte == '\r' || byte == '\n')) {
            // A CR at the end may yet be a CR LF.
            if (byte == '\r' && left == 1 && !last) {
                carried_ = "\r";
                return;
            }
            out += lineBreak;
            // A pair gives one break even when cut: "a\r" then "\nb" is read as "a", then "\r\nb".
            at += byte == '\r' && left > 1 && in[at + 1] == '\n' ? 2 : 1;
            continue;
        }
        // A UTF-8 character has at most four bytes, so only a rest of one to three can be a cut
        // one.
        if (!last && left < 4 && Utf8IncompleteTail(in.data() + at, left) == left) {
            carried_ = in.substr(at);
            return;
        }
        // ASCII and malformed bytes are copied unchanged.
        const Utf8Character c = DecodeUtf8(in.data() + at, left);
        if (c.wellFormed && c.character >= 0x80)
            out += CharacterBytes(c.character, encoding_);
        else
            out.append(in, at, c.length);
        at += c.length;
    }
}
