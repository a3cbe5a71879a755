#pragma once
// What a line typed with escapes on stands for: \r \n \t \\ \xHH within the
// text, or a whole line "$ 1B 5B 41" of hex bytes: one that starts with "$ ".
#include <functional>
#include <string>
#include <string_view>

struct EscapedLine {
    // The bytes to send; empty with a problem.
    std::string bytes;
    // Why nothing is to be sent, in Russian; empty for a sound line.
    std::string problem;
};

// line is UTF-8; encode turns a run of its plain text into the chosen encoding's bytes.
EscapedLine ReadEscapedLine(std::string_view line, const std::function<std::string(std::string_view)> &encode);
