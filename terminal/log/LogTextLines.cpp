#include "terminal/log/LogTextLines.h"

#include "terminal/text/EncodedText.h"
#include "terminal/text/ReceiveStamp.h"

namespace {

// How many bytes at the end of run begin a UTF-8 character that the next read may complete.
std::size_t CutOffUtf8(const std::string &run)
{
    const std::size_t size = run.size();
    for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
        const auto byte = static_cast<unsigned char>(run[size - back]);
        if (byte >= 0x80 && byte < 0xC0)
            continue;
        if (byte < 0xC2 || byte > 0xF4)
            return 0;
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
        return back < length ? back : 0;
    }
    return 0;
}

} // namespace

std::string LogTextLines::take(const char *bytes, std::size_t count, std::int64_t tickMs)
{
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        const char byte = bytes[i];
        if (byte == '\0')
            continue;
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
    const std::size_t held = lineEnds || encoding_ != TextEncoding::Utf8 ? 0 : CutOffUtf8(run_);
    out += ToCopiedUtf8(encoding_, run_.data(), run_.size() - held);
    run_.erase(0, run_.size() - held);
    if (!lineEnds)
        return;
    out += '\n';
    atLineStart_ = true;
}
