// Bytes as they come off the port, cut into reads anywhere, through the text
// log and through the console's line index. The two keep the line-break rule
// (CR LF, a lone CR, a lone LF, a pair split between reads) each in a form fit
// for its work: the index finds breaks a run at a time, the log byte by byte.
// After the last read the log holds exactly the console's lines, each stamped
// with the read that brought its first byte and holding its copied text.
//
// Input: byte 0 picks the encoding (low 2 bits), the index's segment limit
// (bits 2 and 3: 0 the default, else 1 to 3, so that long lines are cut into
// segments) and how many reads are cut out (high 4 bits); then one byte per
// read, its length (low 7 bits). The rest is the bytes sent; what the reads
// leave over comes as one last read.
#include "Require.h"
#include "terminal/history/LineIndex.h"
#include "terminal/log/LogTextLines.h"
#include "terminal/port/ReceivedBlock.h"
#include "terminal/text/EncodedText.h"
#include "terminal/text/ReceiveStamp.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr TextEncoding kEncodings[] = {TextEncoding::Cp1251, TextEncoding::Utf8, TextEncoding::Koi8r,
                                       TextEncoding::Cp866};

// Where a read's bytes begin in the console, and when it was taken.
struct Received {
    std::size_t start;
    std::int64_t tickMs;
};

// The log the console's lines make: a line cut into segments is one line, and
// a last line with nothing in it is none.
std::string LinesOfIndex(const LineIndex &index, const std::string &console, const std::vector<Received> &reads,
                         TextEncoding encoding)
{
    std::string log;
    std::size_t lineStart = 0;
    for (std::size_t s = 0; s < index.segmentCount(); ++s) {
        const bool last = s + 1 == index.segmentCount();
        if (!last && index.breakLength(s) == 0)
            continue;
        const std::size_t textEnd = index.textEnd(s);
        if (last && textEnd == lineStart)
            break;
        const auto read = std::upper_bound(reads.begin(), reads.end(), lineStart,
                                           [](std::size_t offset, const Received &r) { return offset < r.start; });
        Require(read != reads.begin(), "a line begins in a read");
        log += StampText(std::prev(read)->tickMs) + ' ';
        log += ToCopiedUtf8(encoding, console.data() + lineStart, textEnd - lineStart);
        log += '\n';
        lineStart = index.segmentEnd(s);
    }
    return log;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const TextEncoding encoding = kEncodings[data[0] & 0x03];
    const std::size_t limitChoice = (data[0] >> 2) & 0x03;
    const std::size_t limit = limitChoice == 0 ? LineIndex::kDefaultSegmentLimit : limitChoice;
    const std::size_t cutCount = std::min<std::size_t>(data[0] >> 4, size - 1);
    std::vector<std::size_t> lengths;
    for (std::size_t i = 1; i <= cutCount; ++i)
        lengths.push_back(data[i] & 0x7F);
    const char *bytes = reinterpret_cast<const char *>(data) + 1 + cutCount;
    const char *const end = reinterpret_cast<const char *>(data) + size;
    lengths.push_back(static_cast<std::size_t>(end - bytes));

    LogTextLines lines(encoding);
    std::string log;
    LineIndex index(limit);
    std::string console;
    std::vector<Received> reads;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        const std::size_t length = std::min(lengths[i], static_cast<std::size_t>(end - bytes));
        // Ticks a second and a millisecond apart, so that each read has a stamp of its own.
        const std::int64_t tickMs = static_cast<std::int64_t>(i) * 1001;
        log += lines.take(bytes, length, tickMs);
        const std::string block = FormReceivedBlock(bytes, length);
        bytes += length;
        if (block.empty())
            continue;
        reads.push_back({console.size(), tickMs});
        index.append(block.data(), block.size());
        console += block;
    }
    log += lines.finish();
    Require(log == LinesOfIndex(index, console, reads, encoding), "the text log holds the console's lines");
    return 0;
}
