// The sent lines on the disk: kept across runs up to the limit, written by a
// thread that never holds up the one that sends.
#include "terminal/keys/LineHistoryFile.h"
#include "terminal/keys/LineHistorySaver.h"
#include "testing/TempTree.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sys/stat.h>

namespace {

using Lines = std::vector<std::string>;

class LineHistoryFile : public testing::Test {
protected:
    void SetUp() override { setenv("XDG_CACHE_HOME", cache.path().c_str(), 1); }
    void TearDown() override { unsetenv("XDG_CACHE_HOME"); }

    std::string file() const { return cache.path() + "/morvik/lines"; }

    TempTree cache;
};

TEST_F(LineHistoryFile, KeepsTheNewestLinesAcrossRuns)
{
    EXPECT_EQ(ReadLineHistory(100), Lines{});
    ASSERT_TRUE(WriteLineHistory({"AT", "", "ж \\x41", "a\nb", "c\rd", "ATI"}));
    EXPECT_EQ(ReadLineHistory(100), (Lines{"AT", "", "ж \\x41", "ATI"}));
    EXPECT_EQ(ReadLineHistory(2), (Lines{"ж \\x41", "ATI"}));
    EXPECT_EQ(ReadLineHistory(0), Lines{});
    struct stat status {};
    ASSERT_EQ(stat(file().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    ASSERT_TRUE(WriteLineHistory({}));
    EXPECT_EQ(ReadLineHistory(100), Lines{});
}

TEST_F(LineHistoryFile, ALineCutOffAtTheEndIsNotRead)
{
    cache.file("morvik/lines", "AT\nAT+C");
    EXPECT_EQ(ReadLineHistory(100), Lines{"AT"});
}

TEST_F(LineHistoryFile, IsNeverWrittenThroughALink)
{
    cache.file("elsewhere", "kept\n");
    cache.link("morvik/lines.new", cache.path() + "/elsewhere");
    cache.link("morvik/lines", cache.path() + "/elsewhere");
    EXPECT_EQ(ReadLineHistory(100), Lines{});
    ASSERT_TRUE(WriteLineHistory({"AT"}));
    EXPECT_EQ(ReadLineHistory(100), Lines{"AT"});
    std::ifstream elsewhere(cache.path() + "/elsewhere");
    std::string kept;
    std::getline(elsewhere, kept);
    EXPECT_EQ(kept, "kept");
}

// A disk that takes a write only when the test lets it.
struct StalledDisk {
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    std::vector<Lines> written;

    void write(const Lines &lines)
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [this] { return open; });
        written.push_back(lines);
    }
    void letGo()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        open = true;
        changed.notify_all();
    }
};

TEST(LineHistorySaver, WritesTheNewestLinesAndEndsWhateverTheDisk)
{
    const auto disk = std::make_shared<StalledDisk>();
    {
        LineHistorySaver saver([disk](const Lines &lines) { disk->write(lines); });
        saver.save({"a"});
        saver.save({"a", "b"});
        saver.save({"a", "b", "c"});
        disk->letGo();
    }
    // The first write may have started before the others came; the last is always the newest.
    ASSERT_FALSE(disk->written.empty());
    EXPECT_LE(disk->written.size(), 2u);
    EXPECT_EQ(disk->written.back(), (Lines{"a", "b", "c"}));

    // A disk that never takes the write does not keep the end waiting past its bound.
    const auto stalled = std::make_shared<StalledDisk>();
    {
        LineHistorySaver saver([stalled](const Lines &lines) { stalled->write(lines); });
        saver.save({"a"});
    }
    stalled->letGo();
}

} // namespace
