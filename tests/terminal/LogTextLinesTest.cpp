/*
 * Checks how received bytes become log text: UTF-8 lines, each stamped with the time of the read
 * that brought its first byte. A LogTextLines object carries state from one read to the next:
 * whether a line is open, whether a CR was just seen and which bytes of a character are still
 * incomplete. The tests therefore feed reads in order and look at either the joined file or the
 * piece each read returns.
 */
#include "terminal/log/LogTextLines.h"

#include "testing/TimeZone.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Read {
    std::string bytes;
    std::int64_t tickMs;
};

// What the file holds once reads were taken and the log closed.
std::string Logged(const std::vector<Read> &reads, TextEncoding encoding = TextEncoding::Cp1251)
{
    LogTextLines lines(encoding);
    std::string file;
    for (const Read &read : reads)
        file += lines.take(read.bytes.data(), read.bytes.size(), read.tickMs);
    // finish() supplies the line end for a line still open, and nothing when the last line was
    // already ended.
    return file + lines.finish();
}

class LogTextLinesTest : public ::testing::Test {
protected:
    // The stamps show local time, so the zone is pinned to UTC: a tick of 1000 then reads
    // 00:00:01.000 on any machine.
    void SetUp() override { SetTimeZone("UTC0"); }
};

} // namespace

TEST_F(LogTextLinesTest, EachConsoleLineIsOneStampedLine)
{
    // In the split CR LF case the CR ends the line at 1000; the LF at 2000 is swallowed and opens
    // no line, so "b" gets the later stamp. The strings with zero bytes are given a length, since
    // a plain literal would end at the first zero.
    const struct {
        const char *what;
        std::vector<Read> reads;
        std::string file;
    } cases[] = {
        {"nothing", {}, ""},
        {"an unfinished line is ended at close", {{"abc", 1000}}, "00:00:01.000 abc\n"},
        {"each break", {{"a\r\nb\nc\rd\r\n", 2}}, "00:00:00.002 a\n00:00:00.002 b\n00:00:00.002 c\n00:00:00.002 d\n"},
        {"LF CR is two breaks", {{"a\n\rb", 0}}, "00:00:00.000 a\n00:00:00.000 \n00:00:00.000 b\n"},
        {"a line takes the time of its first byte",
         {{"ab", 1000}, {"cd\r\ne", 2000}, {"f", 3000}},
         "00:00:01.000 abcd\n00:00:02.000 ef\n"},
        {"CR LF split between reads", {{"a\r", 1000}, {"\nb", 2000}}, "00:00:01.000 a\n00:00:02.000 b\n"},
        {"a line starts with the read that brings it",
         {{"a\r\n", 1000}, {"b", 2000}},
         "00:00:01.000 a\n00:00:02.000 b\n"},
        {"zero bytes are left out", {{std::string("a\0b\0", 4), 0}, {std::string("\0", 1), 5}}, "00:00:00.000 ab\n"},
        {"control bytes as they are", {{"a\tb\x07\x1b", 0}}, "00:00:00.000 a\tb\x07\x1b\n"},
        {"code page 1251 in UTF-8", {{"\xcf\xf0\xe8\xe2\xe5\xf2", 0}}, "00:00:00.000 Привет\n"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Logged(c.reads), c.file) << c.what;
}

TEST_F(LogTextLinesTest, WritesEachReadAsItComes)
{
    LogTextLines lines(TextEncoding::Cp1251);
    EXPECT_EQ(lines.take("ab", 2, 0), "00:00:00.000 ab");
    EXPECT_EQ(lines.take("c\r", 2, 10), "c\n");
    // The CR before it has already written the line end, so this LF adds nothing.
    EXPECT_EQ(lines.take("\n", 1, 20), "");
    EXPECT_EQ(lines.take("d", 1, 30), "00:00:00.030 d");
    EXPECT_EQ(lines.finish(), "\n");
    EXPECT_EQ(lines.finish(), "");
}

TEST_F(LogTextLinesTest, KeepsAUtf8CharacterSplitBetweenReadsTogether)
{
    LogTextLines lines(TextEncoding::Utf8);
    // The start of a letter waits for the read that completes it.
    EXPECT_EQ(lines.take("a\xd0", 2, 0), "00:00:00.000 a");
    // The literal is split because a hex escape takes every hex digit after it, and "b" is one.
    // The D0 held from the last read and this 9F make "П", while E2 82 waits in its turn.
    EXPECT_EQ(lines.take("\x9f"
                         "b\xe2\x82",
                         4, 10),
              "Пb");
    // A line break ends a cut-off character: each of its bytes is copied as U+FFFD.
    EXPECT_EQ(lines.take("\r\n", 2, 20), "\uFFFD\uFFFD\n");
    // In code page 1251 every byte is a character of its own.
    EXPECT_EQ(LogTextLines(TextEncoding::Cp1251).take("a\xd0", 2, 0), "00:00:00.000 aР");
}

TEST_F(LogTextLinesTest, HoldsBackOnlyWhatTheConsoleHoldsBack)
{
    // As the console does: a tail no byte can complete is written at once.
    struct Case {
        // After E0 the second byte must be A0 to BF, after ED 80 to 9F and after F4 80 to 8F. E0
        // 80 can thus never become a character, and both its bytes are written at once as U+FFFD;
        // E0 A0 still can, so it is held and only "a" appears.
        std::string read;
        std::string written;
    } const cases[] = {
        {"a\xE0\x80", "a\uFFFD\uFFFD"},
        {"a\xED\xA0", "a\uFFFD\uFFFD"},
        {"a\xF4\x90", "a\uFFFD\uFFFD"},
        {"a\xE0\xA0", "a"},
        {"a\xED\x9F", "a"},
        {"a\xF4\x8F", "a"},
    };
    for (const auto &c : cases) {
        LogTextLines lines(TextEncoding::Utf8);
        EXPECT_EQ(lines.take(c.read.data(), c.read.size(), 0), "00:00:00.000 " + c.written) << c.written;
    }
}
