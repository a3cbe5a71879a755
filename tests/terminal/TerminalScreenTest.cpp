#include "terminal/screen/TerminalScreen.h"
#include "ScreenComparison.h"
#include "platform/Utf8.h"
#include "terminal/screen/CellMarks.h"
#include "terminal/screen/ScreenText.h"
#include "terminal/screen/TerminalInput.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <random>
#include <string>

namespace {

std::string Fed(TerminalScreen &screen, TextEncoding encoding, const std::string &bytes)
{
    std::string utf8;
    AppendTerminalInput(encoding, bytes.data(), bytes.size(), utf8);
    screen.feed(utf8);
    return utf8;
}

std::string ScreenRowText(const TerminalScreen &screen, int row)
{
    return RowText(screen.screenRow(row), 0, screen.cols(), true);
}

// The character a single-byte encoding gives a byte, as the C library reads it; 0 where it has none.
char32_t IconvCharacter(const char *encoding, unsigned char byte)
{
    iconv_t cd = iconv_open("UTF-32LE", encoding);
    char in[1] = {char(byte)};
    char32_t out = 0;
    char *inp = in;
    char *outp = reinterpret_cast<char *>(&out);
    std::size_t inLeft = 1;
    std::size_t outLeft = sizeof out;
    const std::size_t done = iconv(cd, &inp, &inLeft, &outp, &outLeft);
    iconv_close(cd);
    return done == std::size_t(-1) ? 0 : out;
}

// Each cell's text up to the last written, cells apart by '|': a mark shows on its cell.
std::string CellsText(const ScreenRow &row)
{
    std::size_t used = row.cells.size();
    while (used > 0 && row.cells[used - 1].character == 0)
        --used;
    std::string text;
    for (std::size_t col = 0; col < used; ++col) {
        if (col > 0)
            text += '|';
        if (row.cells[col].character != kWideTail)
            for (const char32_t character : CellText(row, row.cells[col]))
                AppendUtf8(text, character);
    }
    return text;
}

} // namespace

TEST(TerminalScreen, UpperHalfOfEachSingleByteEncodingShowsItsLettersNoneSwallowed)
{
    const struct {
        TextEncoding encoding;
        const char *iconvName;
    } encodings[] = {{TextEncoding::Cp866, "CP866"}, {TextEncoding::Koi8r, "KOI8-R"}, {TextEncoding::Cp1251, "CP1251"}};
    for (const auto &e : encodings) {
        TerminalScreen screen(24, 80);
        std::string bytes;
        for (int byte = 0x80; byte <= 0xFF; ++byte)
            bytes += char(byte);
        Fed(screen, e.encoding, bytes);
        for (int byte = 0x80; byte <= 0xFF; ++byte) {
            const int at = byte - 0x80;
            const char32_t shown = screen.screenRow(at / 80).cells[std::size_t(at % 80)].character;
            const char32_t expected = IconvCharacter(e.iconvName, static_cast<unsigned char>(byte));
            if (expected >= 0xA0 || (expected >= 0x20 && expected < 0x80))
                EXPECT_EQ(shown, expected) << e.iconvName << " byte " << std::hex << byte;
            else
                EXPECT_NE(shown, 0u) << e.iconvName << " byte " << std::hex << byte;
        }
        EXPECT_EQ(screen.cursor().row, 1) << e.iconvName;
        EXPECT_EQ(screen.cursor().col, 48) << e.iconvName;
    }
    TerminalScreen screen(24, 80);
    Fed(screen, TextEncoding::Cp1251, "\xCF\xF0\xE8\xE2\xE5\xF2");
    Fed(screen, TextEncoding::Cp866, " \x9B!");
    EXPECT_EQ(ScreenRowText(screen, 0), "Привет Ы!");
}

TEST(TerminalScreen, AnswersTheDevicesQueriesExactly)
{
    const struct {
        const char *query;
        const char *reply;
    } cases[] = {
        {"\x1b[6n", "\x1b[3;5R"},  {"\x1b[5n", "\x1b[0n"},        {"\x1b[c", "\x1b[?1;2c"},
        {"\x1b[0c", "\x1b[?1;2c"}, {"\x1b[>c", "\x1b[>0;100;0c"}, {"\x1b[18t", "\x1b[8;24;80t"},
        {"\x1b[19t", ""},          {"plain text\r\n", ""},
    };
    for (const auto &c : cases) {
        TerminalScreen screen(24, 80);
        screen.feed("\x1b[3;5H");
        screen.feed(c.query);
        EXPECT_EQ(screen.takeReplies(), c.reply) << c.query + 1;
        EXPECT_EQ(screen.takeReplies(), "");
    }
    TerminalScreen wide(30, 100);
    wide.feed("\x1b[18t");
    EXPECT_EQ(wide.takeReplies(), "\x1b[8;30;100t");
}

TEST(TerminalScreen, FedInRandomCutsGivesTheScreenFedWhole)
{
    std::string feed;
    for (int i = 0; i < 300; ++i)
        feed += "\x1b[1;3" + std::to_string(i % 8) + "mстрока " + std::to_string(i) + " \xe4\xb8\xad\x1b[0m\r\n";
    // Combining marks, one after a letter at the row's end and one alone after a line feed.
    feed += "cafe\xcc\x81 \xd0\xb5\xcc\x88\r\n" + std::string(79, 'x') + "e\xcc\x81\x11\n\xcc\x9f\r\n";
    feed += "\x1b[?1049h\x1b[5;10rвыше\x1b[2J\x1b[10;1Hx\x1b[3L\x1b[2P\ttab\x1b[?1049l\x1b[38;2;1;2;3mrgb\x1b[6n";
    TerminalScreen whole(24, 80);
    whole.feed(feed);
    const std::string replies = whole.takeReplies();
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        TerminalScreen cut(24, 80);
        for (std::size_t at = 0; at < feed.size();) {
            const std::size_t size = std::min<std::size_t>(feed.size() - at, random() % 7 + 1);
            cut.feed(feed.data() + at, size);
            at += size;
        }
        ExpectSameScreens(whole, cut, "round " + std::to_string(round));
        EXPECT_EQ(cut.takeReplies(), replies);
    }
}

TEST(TerminalScreen, ScrolledRowsGoToTheScrollbackWithinItsBound)
{
    TerminalScreen screen(24, 80, 100);
    for (int i = 0; i < 150; ++i)
        screen.feed("line " + std::to_string(i) + "\r\n");
    EXPECT_EQ(screen.scrollbackCount(), 100u);
    EXPECT_EQ(RowText(screen.line(0), 0, 80, true), "line 27");
    EXPECT_EQ(ScreenRowText(screen, 22), "line 149");
    // The alternate screen keeps no scrollback and gives the main screen back.
    screen.feed("\x1b[?1049h\x1b[2Jfull");
    for (int i = 0; i < 30; ++i)
        screen.feed("\r\n");
    EXPECT_TRUE(screen.altScreen());
    screen.feed("\x1b[?1049l");
    EXPECT_FALSE(screen.altScreen());
    EXPECT_EQ(ScreenRowText(screen, 22), "line 149");
    EXPECT_EQ(RowText(screen.line(0), 0, 80, true), "line 27");
    screen.clear();
    EXPECT_EQ(screen.scrollbackCount(), 0u);
    EXPECT_EQ(ScreenRowText(screen, 22), "");
}

// As terminals do: the rows that left the top come back when the screen grows
// taller, the bottom rows staying at the bottom and the cursor on its row.
TEST(TerminalScreen, RowsComeBackFromTheScrollbackWhenTheScreenGrowsTaller)
{
    std::string fed;
    for (int i = 0; i < 10; ++i)
        fed += "line " + std::to_string(i) + "\r\n";
    fed.insert(fed.find("line 5") + 6, "\x1b[31m\u0301 wrapped over the edge\x1b[0m");
    fed += "$ ";
    TerminalScreen screen(5, 20);
    screen.feed(fed);
    const std::string text = LinesText(screen, {0, 0}, {screen.lineCount(), 0});
    ASSERT_EQ(screen.scrollbackCount(), 7u);

    screen.resize(7, 20);
    EXPECT_EQ(screen.scrollbackCount(), 5u);
    EXPECT_EQ(ScreenRowText(screen, 0), "line 5\u0301 wrapped over");
    EXPECT_EQ(screen.screenRow(0).cells[7].pen.foreground.index, 1);
    EXPECT_TRUE(screen.screenRow(1).continued);
    EXPECT_EQ(ScreenRowText(screen, 5), "line 9");
    EXPECT_EQ(ScreenRowText(screen, 6), "$");
    EXPECT_EQ(screen.cursor().row, 6);
    EXPECT_EQ(screen.cursor().col, 2);
    EXPECT_EQ(LinesText(screen, {0, 0}, {screen.lineCount(), 0}), text);

    // Taller than all there is: the rest stays blank below.
    screen.resize(20, 20);
    EXPECT_EQ(screen.scrollbackCount(), 0u);
    EXPECT_EQ(ScreenRowText(screen, 0), "line 0");
    EXPECT_EQ(screen.cursor().row, 11);
    EXPECT_EQ(ScreenRowText(screen, 12), "");
    screen.feed("typed");
    EXPECT_EQ(ScreenRowText(screen, 11), "$ typed");

    // Back to the first size: the screen it was, the line typed on it.
    screen.resize(5, 20);
    TerminalScreen fresh(5, 20);
    fresh.feed(fed + "typed");
    ExpectSameScreens(screen, fresh, "shrunk back");

    // The alternate screen has no scrollback, and the main one waits under it.
    screen.feed("\x1b[?1049h");
    screen.resize(8, 20);
    EXPECT_EQ(screen.scrollbackCount(), 7u);
    EXPECT_EQ(screen.cursor().row, 4);
}

TEST(TerminalScreen, CellsKeepTheirColoursAndAttributes)
{
    TerminalScreen screen(24, 80);
    screen.feed("\x1b[1;4;7;31;42mA\x1b[0;38;5;200;48;2;10;20;30mB\x1b[0mC");
    const ScreenRow &row = screen.screenRow(0);
    const CellPen &a = row.cells[0].pen;
    EXPECT_TRUE(a.bold && a.underline && a.reverse);
    EXPECT_EQ(a.foreground.kind, CellColour::Indexed);
    EXPECT_EQ(a.foreground.index, 1);
    EXPECT_EQ(a.background.index, 2);
    const CellPen &b = row.cells[1].pen;
    EXPECT_EQ(b.foreground.kind, CellColour::Indexed);
    EXPECT_EQ(b.foreground.index, 200);
    EXPECT_EQ(b.background.kind, CellColour::Rgb);
    EXPECT_EQ(b.background.blue, 30);
    EXPECT_TRUE(row.cells[2].pen == CellPen());
}

TEST(TerminalScreen, CopiedTextJoinsWrappedRowsAndDropsEscapes)
{
    TerminalScreen screen(24, 10);
    screen.feed("\x1b[32mabcdefghijKLM\x1b[0m\r\nЯ中x\r\n");
    EXPECT_EQ(screen.screenRow(1).continued, true);
    EXPECT_EQ(LinesText(screen, {0, 0}, {3, 0}), "abcdefghijKLM\nЯ中x\n");
    EXPECT_EQ(LinesText(screen, {0, 8}, {1, 2}), "ijKL");
}

TEST(TerminalScreen, MarksGoOnTheCharacterBeforeThemAndAreCopiedWithIt)
{
    const struct {
        const char *fed;
        const char *cells;
        int cursorCol;
    } cases[] = {
        {"cafe\u0301", "c|a|f|e\u0301", 4},
        {"\u0435\u0301\u0308x", "\u0435\u0301\u0308|x", 2},
        {"\u0915\u094d\u0937\u0902", "\u0915\u094d|\u0937\u0902", 2},
        {"\u263a\ufe0f!", "\u263a\ufe0f|!", 2},
        {"\u4e2d\u0301x", "\u4e2d\u0301||x", 3},
        // Marks to libvterm, though the C library gives them a cell.
        {"a\u0601\u070fb", "a\u0601\u070f|b", 2},
        // With no character before them, or the cursor gone from after it, marks are left out.
        {"\u0301\u200dab", "a|b", 2},
        {"a\r\u0301", "a", 0},
        {"e\x1b[C\u0301", "e", 2},
        {"e\x1b]0;\u0301\x07\x1b\u0301[C", "e", 2},
        // A change of colours or an erase elsewhere moves no cursor.
        {"e\x1b[31m\x1b[K\u0301", "e\u0301", 1},
        {"e\x1b[1K\u0301", "", 1},
        {"e\u0301\u0302\u0303\u0304\u0305\u0306\u0307\u0308\u0309\u030a",
         "e\u0301\u0302\u0303\u0304\u0305\u0306\u0307\u0308", 1},
        // Inserted and deleted characters move the marks with their cells, within the row and across.
        {"ae\u0301\x1b[1G\x1b[2@", " | |a|e\u0301", 0},
        {"xye\u0301\x1b[1G\x1b[2P", "e\u0301", 0},
        {"\x1b[2;1Hxe\u0301\x1b[?69h\x1b[1;5s\x1b[S", "x|e\u0301", 0},
    };
    for (const auto &c : cases) {
        TerminalScreen screen(3, 10);
        screen.feed(c.fed);
        EXPECT_EQ(CellsText(screen.screenRow(0)), c.cells) << c.fed;
        EXPECT_EQ(screen.cursor().col, c.cursorCol) << c.fed;
    }

    // At the row's end the mark goes on the last column, and the next character wraps.
    TerminalScreen edge(3, 10);
    edge.feed("123456789e\u0301");
    EXPECT_EQ(edge.cursor().row, 0);
    edge.feed("\u0302z");
    EXPECT_EQ(CellsText(edge.screenRow(0)), "1|2|3|4|5|6|7|8|9|e\u0301\u0302");
    EXPECT_EQ(CellsText(edge.screenRow(1)), "z");
    EXPECT_EQ(LinesText(edge, {0, 8}, {2, 0}), "9e\u0301\u0302z\n");
    TerminalScreen older(3, 10);
    older.feed("123456789e");
    older.feed("\u0600z");
    EXPECT_EQ(CellsText(older.screenRow(0)), "1|2|3|4|5|6|7|8|9|e\u0600");
    EXPECT_EQ(CellsText(older.screenRow(1)), "z");

    // The scrollback keeps them; copy and what is read aloud give them after their character.
    TerminalScreen scrolled(2, 10);
    scrolled.feed("\u4e2d\u0301 cafe\u0301 \u263a\ufe0f\r\n\x1b[31mx\u0308\r\n\r\n");
    ASSERT_EQ(scrolled.scrollbackCount(), 2u);
    EXPECT_EQ(CellsText(scrolled.line(0)), "\u4e2d\u0301|| |c|a|f|e\u0301| |\u263a\ufe0f");
    EXPECT_EQ(CellsText(scrolled.line(1)), "x\u0308");
    EXPECT_EQ(LinesText(scrolled, {0, 0}, {2, 0}), "\u4e2d\u0301 cafe\u0301 \u263a\ufe0f\nx\u0308\n");
    EXPECT_EQ(VisibleLinesText(scrolled, 1, 1).text, "x\u0308\n");

    // A cell written over again and again with new marks: the row keeps only
    // the sets its cells point at, and the other cells keep theirs.
    TerminalScreen rewritten(2, 10);
    rewritten.feed("x\u0308");
    std::string last;
    for (char32_t i = 0; i < 600; ++i) {
        last = "e";
        AppendUtf8(last, 0x300 + i % 100);
        AppendUtf8(last, 0x300 + i / 100);
        rewritten.feed("\x1b[1;2H" + last);
    }
    EXPECT_EQ(CellsText(rewritten.screenRow(0)), "x\u0308|" + last);
    EXPECT_LE(rewritten.screenRow(0).marks.size(), 255u);

    // Whoever reads the screen finds the cursor after the text of the cells before it.
    TerminalScreen cursor(2, 10);
    cursor.feed("ab\r\n\u4e2d\u0301e\u0301x\x1b[D");
    VisibleText shown = VisibleLinesText(cursor, 0, 2);
    EXPECT_EQ(shown.cursorCol, 3);
    EXPECT_EQ(shown.text.substr(0, shown.cursorAt), "ab\n\u4e2d\u0301e\u0301");
    cursor.feed("\x1b[1;6H");
    shown = VisibleLinesText(cursor, 0, 2);
    EXPECT_EQ(shown.text.substr(0, shown.cursorAt), "ab");
}

TEST(TerminalScreen, KeysFollowTheCursorKeyAndKeypadModes)
{
    TerminalScreen screen(24, 80);
    EXPECT_EQ(screen.keyBytes(TerminalKey::Up, {}), "\x1b[A");
    EXPECT_EQ(screen.keyBytes(TerminalKey::F1, {}), "\x1bOP");
    EXPECT_EQ(screen.keyBytes(TerminalKey::F12, {}), "\x1b[24~");
    EXPECT_EQ(screen.keyBytes(TerminalKey::Delete, {}), "\x1b[3~");
    EXPECT_EQ(screen.keyBytes(TerminalKey::Keypad5, {}), "5");
    screen.feed("\x1b[?1h\x1b=");
    EXPECT_EQ(screen.keyBytes(TerminalKey::Up, {}), "\x1bOA");
    EXPECT_EQ(screen.keyBytes(TerminalKey::Keypad5, {}), "\x1bOu");
    EXPECT_EQ(screen.pasteBytes("x"), "x");
    screen.feed("\x1b[?2004h");
    EXPECT_EQ(screen.pasteBytes("x"), "\x1b[200~x\x1b[201~");
    EXPECT_EQ(screen.takeReplies(), "");
}

TEST(TerminalScreen, RepeatsTheLastCharacterUpToTheRowsEnd)
{
    TerminalScreen screen(24, 10);
    screen.feed("\x1b[b\x1b[5b\x1b[?5b\x1b[:b\x1b[2:3b\x1b[;4b");
    EXPECT_EQ(ScreenRowText(screen, 0), "");
    // REP repeats the last character written, wherever the cursor has gone since.
    screen.feed("ab\x1b[3bc\x1b[1;2H\x1b[b\x1b[2;1H-\x1b[99b");
    EXPECT_EQ(ScreenRowText(screen, 0), "acbbbc");
    EXPECT_EQ(ScreenRowText(screen, 1), "----------");
    EXPECT_EQ(screen.cursor().row, 1);
    // Only the first parameter counts, whichever separator ends it.
    screen.feed("\x1b[3;1Hz\x1b[2;5b\x1b[1:7b");
    EXPECT_EQ(ScreenRowText(screen, 2), "zzzz");
}

// libvterm writes past its arguments' room on a CSI of many of them: a device
// may send one, and the screen must go on as if it had sent 16.
TEST(TerminalScreen, ACsiOfManyArgumentsLeavesTheParserWhole)
{
    TerminalScreen screen(24, 80);
    screen.feed("\x1b[" + std::string(40, ';') + "5Gok\x1b[1;1H\x1b[" + std::string(30, '7') + ";" +
                std::string(30, ':') + "m\x1b[6n");
    EXPECT_EQ(screen.takeReplies(), "\x1b[1;1R");
    EXPECT_EQ(screen.screenRow(0).cells[0].character, U'o');
}

// DEL and a character inside a CSI end no sequence: the repeat after them is
// still the screen's own, which libvterm would never finish.
TEST(TerminalScreen, DelOrACharacterInsideACsiLeaveItOneSequence)
{
    for (const std::string inside : {"\x7f", "\x7f\x11", "\xd0\x96"}) {
        TerminalScreen screen(24, 80);
        screen.feed("x\x1b[" + inside + "2b");
        EXPECT_EQ(screen.screenRow(0).cells[2].character, U'x') << inside.size();
        EXPECT_EQ(screen.cursor().col, 3);
    }
}

// libvterm waits for an escape's final byte through controls, DEL, intermediates
// and bytes past ASCII, and reads '[' after them as a CSI: the screen must read
// the repeat there as its own, which libvterm would never finish before any character.
TEST(TerminalScreen, AnEscapeWaitsForItsFinalByteThroughWhatEndsNone)
{
    for (const std::string between : {"\n", "(\n", "(", "\x7f", "\a", "\xd0\x96"}) {
        TerminalScreen screen(24, 80);
        screen.feed("\x1b" + between + "[b");
        screen.feed("x\x1b" + between + "[2b");
        EXPECT_EQ(screen.cursor().col, 3) << between.size();
    }
}

// What libvterm makes of a character inside an escape, or of ASCII after
// other characters, depends on where its writes begin: the screen must show
// the same however the device's bytes were cut.
TEST(TerminalScreen, TheLineDrawingSetShowsTheSameHoweverReadsAreCut)
{
    const struct {
        const char *fed;
        const char *shown;
    } cases[] = {
        {"\x1b(0Яq\x1b(Bq", "Я─q"},
        {"\x1b(\xc3\xa9"
         "0n",
         "┼"},
        {"\x1b(0\xef\xbf\xbdx\x1b(\xd0\x96"
         "Bx",
         "�│x"},
    };
    for (const auto &c : cases) {
        const std::string fed = c.fed;
        TerminalScreen whole(2, 10);
        whole.feed(fed);
        TerminalScreen bytes(2, 10);
        for (const char byte : fed)
            bytes.feed(&byte, 1);
        EXPECT_EQ(ScreenRowText(whole, 0), c.shown) << fed;
        EXPECT_EQ(ScreenRowText(bytes, 0), c.shown) << fed;
    }
}
