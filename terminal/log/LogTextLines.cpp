/*
 * Turns received bytes into stamped UTF-8 log lines, keeping the state of an unfinished line
 * between calls. run_ gathers bytes until a line break or the end of the call, when endRun
 * converts them.
 */
#include "terminal/log/LogTextLines.h"

#include "terminal/text/EncodedText.h"
#include "terminal/text/ReceiveStamp.h"

std::string LogTextLines::take(const char *bytes, std::size_t count, std::int64_t tickMs)
{
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        const char byte = bytes[i];
        if (byte == '\0')
            continue;
        // CR LF is one line end, even when split between two calls or parted by a NUL.
        const bool pairEnds = afterCr_ && byte == '\n';
        afterCr_ = false;
        if (pairEnds)
            continue;
        if (atLineStart_) {
            out += StampText(tickMs);
            out += ' ';
            atLineStart_ = false;
        }
        if (byte == '\r' || byte == '\n') {
            endRun(out, true);
            afterCr_ = byte == '\r';
            continue;
        }
        run_ += byte;
    }
    endRun(out, false);
    return out;
}

std::string LogTextLines::finish()
{
    std::string out;
    if (!atLineStart_)
        endRun(out, true);
    return out;
}

void LogTextLines::endRun(std::string &out, bool lineEnds)
{
    // Mid-line, an incomplete character waits in run_ for its remaining bytes; a line end converts
    // it as it stands.
    const std::size_t held = lineEnds ? 0 : IncompleteTail(encoding_, run_.data(), run_.size());
    out += ToCopiedUtf8(encoding_, run_.data(), run_.size() - held);
    run_.erase(0, run_.size() - held);
    if (!lineEnds)
        return;
    out += '\n';
    atLineStart_ = true;
}
