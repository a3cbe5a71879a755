/*
 * Checks which device paths are accepted and which message, in Russian, the others get. The check
 * returns no value for a path it takes and a text for one it refuses; the table pairs each path
 * with a fragment that text must contain.
 */
#include "terminal/port/ExtraPortPath.h"

#include <gtest/gtest.h>

namespace {

struct PathCase {
    const char *name;
    std::string path;
    // A word of the message, or empty when the path is taken.
    const char *says;
};

// Paths under the system's device root, so that the rule is tried alike on each system.
std::string Rooted(const std::string &rest)
{
    // The root constant is a view, so it is made a string before the rest is added.
    return std::string(kDevicePathRoot) + rest;
}

} // namespace

TEST(ExtraPortPath, RefusesWhatCannotNameADevice)
{
    // Built from the same constants the check uses, so the expected words follow the system. Both
    // strings must outlive the table, which keeps pointers into them.
    const std::string startsAtRoot = "начинаться с «" + std::string(kDevicePathRoot) + "»";
    const std::string tooLong = "длиннее " + std::to_string(kDevicePathMax) + " байт";
    // The limit itself is allowed: with a root of "/" and 4096 bytes, 4095 letters pass and 4096
    // are too long. C1 controls are C2 80 to C2 9F in UTF-8, so C2 A0 is accepted. The path with a
    // zero byte needs its length of 10 given, or it would end at the zero.
    const PathCase cases[] = {
        {"a system port", Rooted("dev/ttyUSB0"), ""},
        {"a link by id", Rooted("dev/serial/by-id/usb-FTDI_FT232R-if00-port0"), ""},
        {"spaces and Cyrillic", Rooted("tmp/мой порт"), ""},
        {"just at the limit", Rooted(std::string(kDevicePathMax - kDevicePathRoot.size(), 'a')), ""},
        {"empty", "", "Укажите путь"},
        {"relative", "dev/ttyUSB0", startsAtRoot.c_str()},
        {"from home", "~/ttyUSB0", startsAtRoot.c_str()},
        {"a tab", Rooted("dev/tty\tUSB0"), "управляющие символы"},
        {"a line break at the end", Rooted("dev/ttyUSB0\n"), "управляющие символы"},
        {"a zero byte", Rooted(std::string("dev/tty\0S0", 10)), "управляющие символы"},
        {"delete", Rooted("dev/tty\x7fS0"), "управляющие символы"},
        {"the first C1 control", Rooted("dev/tty\xc2\x80S0"), "управляющие символы"},
        {"the last C1 control", Rooted("dev/tty\xc2\x9fS0"), "управляющие символы"},
        {"a no-break space, just past them", Rooted("dev/tty\xc2\xa0S0"), ""},
        {"one byte too long", Rooted(std::string(kDevicePathMax - kDevicePathRoot.size() + 1, 'a')), tooLong.c_str()},
    };
#ifndef _WIN32
    EXPECT_EQ(kDevicePathRoot, "/");
    EXPECT_EQ(kDevicePathMax, 4096u);
#endif
    for (const PathCase &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<std::string> problem = ExtraPortPathProblem(c.path);
        if (*c.says == '\0') {
            EXPECT_FALSE(problem) << *problem;
            continue;
        }
        // Stops here if no problem was reported, since the next line reads the text.
        ASSERT_TRUE(problem);
        EXPECT_NE(problem->find(c.says), std::string::npos) << *problem;
    }
}
