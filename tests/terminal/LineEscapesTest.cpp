// Lines typed with escapes on: what they send, and why a malformed one sends nothing.
#include "terminal/keys/LineEscapes.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char *line;
    std::string bytes;
    // A part of the problem's text; empty for a sound line.
    std::string problem;
};

// Plain text marked, so the table shows what went through the encoding.
std::string Marked(std::string_view text)
{
    return text.empty() ? std::string() : "<" + std::string(text) + ">";
}

TEST(LineEscapes, Table)
{
    const Case cases[] = {
        {"", "", ""},
        {"AT", "<AT>", ""},
        {"AT\\r\\n", "<AT>\r\n", ""},
        {"a\\tb\\\\c", "<a>\t<b>\\<c>", ""},
        {"\\x1B[A", "\x1B<[A>", ""},
        {"\\x00\\xff\\xFf", std::string("\0\xFF\xFF", 3), ""},
        {"\\\\x41", "\\<x41>", ""},
        {"ж\\n", "<ж>\n", ""},
        {"$ 1B 5B 41", "\x1B[A", ""},
        {"$  0d   0A ", "\r\n", ""},
        {"$1B", "<$1B>", ""},
        {"AT$ 41", "<AT$ 41>", ""},
        {"\\x24 41", "$< 41>", ""},
        {"AT\\", "", "кончается на \\"},
        {"\\q", "", "\\q"},
        {"\\ж", "", "после \\"},
        {"\\x", "", "\\x"},
        {"\\x4", "", "\\x"},
        {"\\x4g", "", "\\x"},
        {"$", "<$>", ""},
        {"$ ", "", "нет ни одного байта"},
        {"$ 1B 5", "", "«5»"},
        {"$ 1B5B", "", "«1B5B»"},
        {"$ GG", "", "«GG»"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        const EscapedLine read = ReadEscapedLine(c.line, Marked);
        EXPECT_EQ(read.bytes, c.bytes);
        if (c.problem.empty())
            EXPECT_EQ(read.problem, "");
        else
            EXPECT_NE(read.problem.find(c.problem), std::string::npos) << read.problem;
    }
}

} // namespace
