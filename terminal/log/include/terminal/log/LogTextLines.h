#pragma once
#include "terminal/options/ConsoleOptions.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The text log as the received bytes arrive: each console line becomes one
// line of the file, the stamp of the tick that read its first byte and a space
// before its text as copy gives it, in UTF-8. A line, a CR LF or a character
// split between reads comes out whole; zero bytes, which the console does not
// hold, are left out.
class LogTextLines {
public:
    explicit LogTextLines(TextEncoding encoding) : encoding_(encoding) {}

    // What the file gets for the bytes of one read, taken at tickMs.
    std::string take(const char *bytes, std::size_t count, std::int64_t tickMs);
    // What the file gets when it closes: the rest of an unfinished line, ended,
    // so that text appended later starts a line of its own.
    std::string finish();

private:
    void endRun(std::string &out, bool lineEnds);

    TextEncoding encoding_;
    bool atLineStart_ = true;
    bool afterCr_ = false;
    // The unfinished line's bytes not yet written: a character cut off at the end of a read.
    std::string run_;
};
