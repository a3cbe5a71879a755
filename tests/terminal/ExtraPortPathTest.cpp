#include "terminal/port/ExtraPortPath.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct PathCase {
    const char *name;
    std::string path;
    // A word of the message, or empty when the path is taken.
    const char *says;
};

} // namespace

TEST(ExtraPortPath, RefusesWhatCannotNameADevice)
{
    const PathCase cases[] = {
        {"a system port", "/dev/ttyUSB0", ""},
        {"a link by id", "/dev/serial/by-id/usb-FTDI_FT232R-if00-port0", ""},
        {"spaces and Cyrillic", "/tmp/мой порт", ""},
        {"just at the limit", "/" + std::string(PATH_MAX - 1, 'a'), ""},
        {"empty", "", "Укажите путь"},
        {"relative", "dev/ttyUSB0", "начинаться с «/»"},
        {"from home", "~/ttyUSB0", "начинаться с «/»"},
        {"a tab", "/dev/tty\tUSB0", "управляющие символы"},
        {"a line break at the end", "/dev/ttyUSB0\n", "управляющие символы"},
        {"a zero byte", std::string("/dev/tty\0S0", 11), "управляющие символы"},
        {"delete", "/dev/tty\x7fS0", "управляющие символы"},
        {"the first C1 control", "/dev/tty\xc2\x80S0", "управляющие символы"},
        {"the last C1 control", "/dev/tty\xc2\x9fS0", "управляющие символы"},
        {"a no-break space, just past them", "/dev/tty\xc2\xa0S0", ""},
        {"one byte too long", "/" + std::string(PATH_MAX, 'a'), "длиннее 4096 байт"},
    };
    for (const PathCase &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<std::string> problem = ExtraPortPathProblem(c.path);
        if (*c.says == '\0') {
            EXPECT_FALSE(problem) << *problem;
            continue;
        }
        ASSERT_TRUE(problem);
        EXPECT_NE(problem->find(c.says), std::string::npos) << *problem;
    }
}
