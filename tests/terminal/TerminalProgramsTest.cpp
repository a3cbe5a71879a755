// The terminal's screen against real programs on the far end of a
// pseudo-terminal: bash, ls, vi and less, with no other emulator between.
#include "terminal/screen/ScreenText.h"
#include "terminal/screen/TerminalScreen.h"
#include "terminal/screen/TerminalTypedBytes.h"
#include "testing/SocatShell.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace {

// The near end of the port of a shell behind socat, opened here as the
// program opens a port, the screen fed with what comes and answering it.
class ShellOnPty {
public:
    // When the shell is not ready or the port does not open, fd_ stays -1, so a test must check
    // opened() before it types or waits.
    ShellOnPty()
    {
        // O_NOCTTY keeps the port from becoming the test's own controlling terminal. With
        // O_NONBLOCK reads and writes return at once, and the waiting is left to poll.
        if (shell_.ready())
            fd_ = open(shell_.port().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (fd_ >= 0) {
            termios raw{};
            tcgetattr(fd_, &raw);
            // Raw, so that the line discipline neither echoes nor changes bytes such as CR on the
            // way.
            cfmakeraw(&raw);
            tcsetattr(fd_, TCSANOW, &raw);
        }
    }
    ~ShellOnPty()
    {
        if (fd_ >= 0)
            close(fd_);
    }

    bool opened() const { return fd_ >= 0; }
    const std::string &dir() const { return shell_.dir(); }
    TerminalScreen &screen() { return screen_; }

    // A write may take only part of the bytes. When it takes none, the far end's output is read
    // meanwhile, since a shell stuck on its own output would not read its input. An empty string
    // writes nothing, as when the screen has no replies.
    void type(const std::string &bytes)
    {
        for (std::size_t at = 0; at < bytes.size();) {
            const ssize_t n = write(fd_, bytes.data() + at, bytes.size() - at);
            if (n > 0)
                at += std::size_t(n);
            else
                pump(10);
        }
    }
    // Types a line as the keys would: each character, then Enter (CR).
    void typeLine(const std::string &text) { type(text + "\r"); }

    // Feeds what comes until the screen shows what is asked, within a generous guard.
    bool waitFor(const std::function<bool()> &shows)
    {
        // The guard bounds only a failure: the condition is tested before each read, so a screen
        // that already shows it returns at once.
        const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!shows()) {
            if (std::chrono::steady_clock::now() > guard)
                return false;
            pump(50);
        }
        return true;
    }
    bool waitForText(const std::string &text)
    {
        return waitFor([&] { return screenText().find(text) != std::string::npos; });
    }
    std::string screenText() const
    {
        // Starts below the scrollback, so text that has scrolled off the top is no longer found.
        return LinesText(screen_, {screen_.scrollbackCount(), 0}, {screen_.lineCount(), 0});
    }

private:
    void pump(int ms)
    {
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, ms) <= 0)
            return;
        char buffer[4096];
        const ssize_t n = read(fd_, buffer, sizeof buffer);
        if (n > 0) {
            screen_.feed(buffer, std::size_t(n));
            // Answered after every read, because a program may wait for the reply to its query
            // before it goes on. This calls type(), which may call pump() again when the port is
            // full.
            type(screen_.takeReplies());
        }
    }

    SocatShell shell_;
    int fd_ = -1;
    // The tests type the same 24 by 80 into stty, so that the programs lay out their text for this
    // screen.
    TerminalScreen screen_{24, 80};
};

std::size_t Count(const std::string &text, const std::string &part)
{
    std::size_t count = 0;
    // Moves on by one character and not by the whole part, so that two matches sharing a line
    // break, the end of one and the start of the next, both count.
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

bool AnyCellColoured(const TerminalScreen &screen)
{
    for (int row = 0; row < screen.rows(); ++row)
        for (const ScreenCell &cell : screen.screenRow(row).cells)
            if (cell.character > U' ' && cell.pen.foreground.kind != CellColour::Default)
                return true;
    return false;
}

} // namespace

TEST(TerminalPrograms, BashLsColoursHistoryAndCompletion)
{
    ShellOnPty shell;
    ASSERT_TRUE(shell.opened());
    shell.typeLine("stty rows 24 cols 80; mkdir -p " + shell.dir() + "/colourdir; cd " + shell.dir());
    shell.typeLine("ls --color=always");
    ASSERT_TRUE(shell.waitForText("colourdir"));
    EXPECT_TRUE(shell.waitFor([&] { return AnyCellColoured(shell.screen()); }));

    // The shell does the sum, so "recalled-42" can come only from the output and not from the echo
    // of the typed line.
    shell.typeLine("echo recalled-$((40+2))");
    ASSERT_TRUE(shell.waitForText("recalled-42"));
    // Up brings back the last command and CR runs it. The key's bytes come from the screen, as
    // they depend on the cursor key mode the shell has set. The line breaks in the count keep it
    // to rows that hold nothing else.
    shell.type(shell.screen().keyBytes(TerminalKey::Up, {}) + "\r");
    EXPECT_TRUE(shell.waitFor([&] { return Count(shell.screenText(), "\nrecalled-42\n") == 2; }));

    std::ofstream(shell.dir() + "/completable-name.txt") << "completed-file\n";
    shell.type("cat complet" + shell.screen().keyBytes(TerminalKey::Tab, {}));
    ASSERT_TRUE(shell.waitForText("cat completable-name.txt"));
    // The file's content differs from its name, so seeing it means that the completed command ran.
    shell.type("\r");
    EXPECT_TRUE(shell.waitForText("completed-file"));
}

TEST(TerminalPrograms, ViEditsUtf8AndLessGivesBackTheScreen)
{
    ShellOnPty shell;
    ASSERT_TRUE(shell.opened());
    shell.typeLine("stty rows 24 cols 80; cd " + shell.dir() + "; echo ready");
    ASSERT_TRUE(shell.waitForText("ready"));
    std::ofstream(shell.dir() + "/text.txt") << "строка\n";
    // -u NONE leaves out the machine's own vi settings and -N asks for the modes that are not
    // vi-compatible, so the keys below act the same everywhere.
    shell.typeLine("vi -u NONE -N text.txt");
    // The switch to the alternate screen shows that vi has taken over; keys typed earlier could go
    // to the shell.
    ASSERT_TRUE(shell.waitFor([&] { return shell.screen().altScreen(); }));
    ASSERT_TRUE(shell.waitForText("строка"));
    ConsoleOptions utf8;
    utf8.encoding = TextEncoding::Utf8;
    TypedKey letter;
    letter.text = U"Ж";
    // O opens a line above the first and starts inserting, and ESC ends it. Only the first letter
    // goes through the key encoder; the rest is typed as UTF-8 bytes.
    shell.type("O" + TerminalTypedBytes(letter, utf8) + "новая\x1b");
    ASSERT_TRUE(shell.waitForText("Жновая"));
    shell.type(":wq\r");
    // vi writes the file before it gives the screen back, so after this wait the file can be read
    // and the next line goes to the shell.
    ASSERT_TRUE(shell.waitFor([&] { return !shell.screen().altScreen(); }));
    shell.typeLine("echo after-vi");
    EXPECT_TRUE(shell.waitForText("after-vi"));
    std::ifstream saved(shell.dir() + "/text.txt");
    std::stringstream content;
    content << saved.rdbuf();
    EXPECT_EQ(content.str(), "Жновая\nстрока\n");

    // 200 lines do not fit on 24 rows, so less stops at its first page: 23 lines and its prompt.
    shell.typeLine("seq 1 200 | less");
    ASSERT_TRUE(shell.waitFor([&] { return shell.screen().altScreen(); }));
    ASSERT_TRUE(shell.waitForText("23\n"));
    shell.type("q");
    ASSERT_TRUE(shell.waitFor([&] { return !shell.screen().altScreen(); }));
    // Written before less ran, so finding it again means that the main screen came back with its
    // text.
    EXPECT_TRUE(shell.waitForText("after-vi"));
    EXPECT_EQ(shell.screenText().find("\n150\n"), std::string::npos);
}
