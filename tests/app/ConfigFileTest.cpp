/*
 * Writes settings files by hand or through ConfigFile, then reads them back with a ConfigFile on
 * the same path. The tests cover malformed contents, a save and reload, a folder that cannot be
 * written, and an empty path. Values are addressed as group/key, and the callback given to the
 * constructor counts the reports of a failed save.
 */
#include "app/settings/ConfigFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

// The settings file read back as a user or another program may have left it.

TEST(ConfigFile, ReadsMalformedValuesAsTheirFallbacks)
{
    // Starts with a zero byte, so the size has to come from sizeof, less one for the literal's own
    // terminator.
    static const char garbage[] = "\x00\xff\xfe[[[=\n\x01";
    const struct {
        const char *name;
        QByteArray contents;
    } cases[] = {
        {"empty file", QByteArray()},
        {"binary garbage", QByteArray(garbage, sizeof garbage - 1)},
        {"unknown word", "[g]\nw=sideways\nf=yes\nn=12x\n"},
        {"list where a word is", "[g]\nw=a, b\nf=true, false\nn=1, 2\n"},
        {"out of range", "[g]\nn=99999999999999999999\n"},
        {"no group", "w=text\nf=true\n"},
        {"unterminated group", "[g\nf=1\nn=-3\n"},
    };
    for (const auto &c : cases) {
        // Names the case in a failure message, since the same lines run for all of them.
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("morvik.conf"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.contents);
        // Flushes the contents to disk before ConfigFile opens the path.
        file.close();

        const ConfigFile config(path);
        EXPECT_FALSE(config.word(QStringLiteral("g/missing"), "fallback").isEmpty());
        // With false as the fallback, "yes", a list, or a value outside its group would fail here
        // if it read as true.
        EXPECT_FALSE(config.flag(QStringLiteral("g/f"), false));
        EXPECT_TRUE(config.list(QStringLiteral("g/missing")).isEmpty());
    }
}

TEST(ConfigFile, KeepsWhatWasSetAcrossARestart)
{
    QTemporaryDir dir;
    // The folder "new" does not exist yet, so saving has to create it.
    const QString path = dir.filePath(QStringLiteral("new/morvik.conf"));
    {
        ConfigFile config(path);
        config.setWord(QStringLiteral("g/w"), "hex");
        config.setFlag(QStringLiteral("g/f"), true);
        // The comma inside the first entry must not split it: two entries come back, not three.
        config.setList(QStringLiteral("g/l"), {QStringLiteral("/dev/a,b"), QStringLiteral("/dev/c")});
        config.save();
    }
    const ConfigFile config(path);
    EXPECT_EQ(config.word(QStringLiteral("g/w"), "text").toStdString(), "hex");
    EXPECT_TRUE(config.flag(QStringLiteral("g/f"), false));
    EXPECT_EQ(config.list(QStringLiteral("g/l")).join(QLatin1Char('|')).toStdString(), "/dev/a,b|/dev/c");
}

TEST(ConfigFile, KeepsSettingsForTheRunAndReportsOnceWhenTheFolderIsReadOnly)
{
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path());
    // Leaves the owner reading and searching but no writing, so the morvik folder cannot be
    // created.
    ASSERT_EQ(::chmod(folder.constData(), 0500), 0);
    if (::access(folder.constData(), W_OK) == 0)
        GTEST_SKIP() << "root writes into a read-only folder; scripts/test-unprivileged runs this";
    int reports = 0;
    ConfigFile config(dir.filePath(QStringLiteral("morvik/morvik.conf")), [&reports] { ++reports; });
    config.setFlag(QStringLiteral("g/f"), true);
    config.save();
    config.setFlag(QStringLiteral("g/f"), true);
    config.save();
    // Two failed saves make one report, and the flag still reads back from memory.
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(config.flag(QStringLiteral("g/f"), false));
    ::chmod(folder.constData(), 0700);
}

TEST(ConfigFile, KeepsSettingsInMemoryWithNoPath)
{
    int reports = 0;
    ConfigFile config(QString(), [&reports] { ++reports; });
    EXPECT_EQ(config.word(QStringLiteral("g/w"), "text").toStdString(), "text");
    config.setWord(QStringLiteral("g/w"), "hex");
    // With an empty path there is no file to write, which does not count as a failure to report.
    config.save();
    EXPECT_EQ(config.word(QStringLiteral("g/w"), "text").toStdString(), "hex");
    EXPECT_EQ(reports, 0);
}
