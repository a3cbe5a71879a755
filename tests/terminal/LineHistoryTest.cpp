// The line history: its limit, and the walk with ↑ and ↓ from a typed prefix.
#include "terminal/keys/LineHistory.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

TEST(LineHistory, KeepsTheNewestLinesUpToItsLimit)
{
    // A starting list longer than the limit loses its oldest lines, here "a".
    LineHistory history(3, {"a", "b", "c", "d"});
    EXPECT_EQ(history.lines(), (Lines{"b", "c", "d"}));
    // The empty line and a "d" equal to the newest line are not kept. "e" then pushes out "b", and
    // the last "d" pushes out "c": only a repeat of the newest line is dropped, so "d" may stand
    // twice.
    for (const std::string line : {"", "d", "e", "d"})
        history.add(line);
    EXPECT_EQ(history.lines(), (Lines{"d", "e", "d"}));
    history.setLimit(1);
    EXPECT_EQ(history.lines(), (Lines{"d"}));
    history.setLimit(0);
    history.add("f");
    EXPECT_EQ(history.lines(), Lines{});
}

// Each step: 'u' for ↑ with the typed text, 'd' for ↓; what the field then shows
// ("-" when the key leaves it as it is).
struct Walk {
    const char *name;
    std::string typed;
    std::string keys;
    Lines shown;
};

TEST(LineHistory, WalksFromTheTypedPrefix)
{
    const Lines lines{"AT", "ATI", "help", "AT+CSQ", "ls"};
    // In the first walk the fifth ↑ reaches "AT", the sixth finds nothing older and leaves the
    // place unchanged, so ↓ goes on to "ATI".
    const Walk walks[] = {
        {"all lines back and forth", "", "uuuuuudd", {"ls", "AT+CSQ", "help", "ATI", "AT", "-", "ATI", "help"}},
        {"a prefix skips the others", "AT", "uuuu", {"AT+CSQ", "ATI", "AT", "-"}},
        {"down past the newest gives the typed text", "AT", "udd", {"AT+CSQ", "AT", "-"}},
        {"a prefix no line has", "xyz", "ud", {"-", "-"}},
        {"down before up", "he", "du", {"-", "help"}},
    };
    for (const Walk &walk : walks) {
        SCOPED_TRACE(walk.name);
        LineHistory history(100, lines);
        Lines shown;
        std::string field = walk.typed;
        for (const char key : walk.keys) {
            const std::optional<std::string> next = key == 'u' ? history.older(field) : history.newer();
            shown.push_back(next ? *next : "-");
            // The shown line is what the next ↑ passes in, as in a real field. The walk must
            // therefore remember its first prefix: from "AT" it shows "AT+CSQ", and the next ↑
            // still finds "ATI".
            field = next.value_or(field);
        }
        EXPECT_EQ(shown, walk.shown);
    }
}

TEST(LineHistory, AnEditOrASendStartsANewWalk)
{
    LineHistory history(100, {"ATI", "AT+CSQ"});
    EXPECT_EQ(history.older(""), "AT+CSQ");
    history.endWalk();
    EXPECT_EQ(history.older("ATI"), "ATI");
    history.add("ATI");
    EXPECT_EQ(history.older(""), "ATI");
    // The walk began with an empty prefix, so "AT+CSQ" is found although it does not start with
    // the "ATI" now in the field.
    EXPECT_EQ(history.older("ATI"), "AT+CSQ");
}

} // namespace
