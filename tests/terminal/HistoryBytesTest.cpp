/*
 * Checks a growing store of bytes that keeps its data in an unnamed file, reads it through a
 * limited set of mapped windows and goes on in memory when the disk takes no more. The tests fill
 * it with bytes computed from their position, so any piece can be made again and compared wherever
 * it was kept. The folders come from environment variables, which have to be set before the first
 * append, since that is when the file is made. Several tests look at the file through its
 * descriptor, as it has no name to open.
 */
#include "terminal/history/HistoryBytes.h"
#include "testing/FileSizeLimit.h"
#include "testing/TempTree.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Bytes that differ from place to place, so a piece read from the wrong
// offset shows.
std::string Stream(std::size_t from, std::size_t count)
{
    // The value depends on the position alone, so the same piece comes out whatever the start and
    // count it was asked for with.
    std::string bytes(count, '\0');
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = from + i;
        // The product alone would repeat every 256 bytes, and a read that is off by a whole page
        // would go unnoticed. The division breaks that: position 0 gives 0 and position 4096 gives
        // 1.
        bytes[i] = static_cast<char>((at * 131 + at / 4093) & 0xFF);
    }
    return bytes;
}

std::string RangeOf(HistoryBytes &history, std::size_t start, std::size_t count)
{
    // Copies the range at once, so that no test holds on to the returned pointer across a later
    // call.
    return std::string(history.range(start, count), count);
}

// The other way to read: it fills the caller's buffer and works on a const history.
std::string ReadOf(const HistoryBytes &history, std::size_t start, std::size_t count)
{
    std::string bytes(count, '\0');
    history.read(start, count, bytes.data());
    return bytes;
}

// The folders the file may go to, for one test.
class HistoryFolders : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The last argument replaces a value already set, so the real folders of the user running
        // the test are not used.
        setenv("XDG_CACHE_HOME", (cache.path()).c_str(), 1);
        setenv("TMPDIR", temporary.path().c_str(), 1);
    }
    void TearDown() override
    {
        // Later tests in the same process would otherwise be led to folders that are gone.
        unsetenv("XDG_CACHE_HOME");
        unsetenv("TMPDIR");
    }

    TempTree cache;
    TempTree temporary;
};

// The word struct is needed because stat is also the name of a function. The descriptor is used
// because the file has no path.
struct stat StatusOf(const HistoryFile &file)
{
    struct stat status {};
    fstat(file.descriptor(), &status);
    return status;
}

} // namespace

TEST_F(HistoryFolders, HoldsEveryByteAcrossItsGrowthSteps)
{
    HistoryBytes history;
    // Nothing is created until there are bytes to keep.
    EXPECT_EQ(history.file(), nullptr);
    const std::size_t granule = FileWindows::kGranule;
    // Pieces of many sizes, across several window granules.
    std::size_t held = 0;
    // The sizes run 1, 8, 57, 400, 2801, 19608, 137257, 60779 and so on. The remainder keeps them
    // at 300007 or less, and the added 1 keeps them from being zero.
    for (std::size_t step = 1; held < 5 * granule + 333; step = step * 7 % 300007 + 1) {
        history.append(Stream(held, step).data(), step);
        held += step;
        ASSERT_EQ(history.size(), held);
        // Reading back up to 9000 bytes after each append covers the new bytes and, when the piece
        // was small, older ones before them.
        const std::size_t tail = std::min<std::size_t>(held, 9000);
        ASSERT_EQ(RangeOf(history, held - tail, tail), Stream(held - tail, tail)) << held;
    }
    ASSERT_NE(history.file(), nullptr);
    EXPECT_EQ(history.file()->size(), held);
    EXPECT_FALSE(history.inMemory());

    // Places at and around the edges of granules. Together with the count of a granule and three
    // bytes, this asks for ranges that cannot lie within one granule.
    const std::size_t starts[] = {0, 1, granule - 5, granule, 2 * granule - 4000, 3 * granule + 17, held - 10};
    for (const std::size_t start : starts) {
        for (const std::size_t count : {std::size_t(0), std::size_t(10), std::size_t(8192), granule + 3}) {
            // A range must end within what is held, so the count is cut near the end: from held -
            // 10 at most ten bytes are asked for.
            const std::size_t length = std::min(count, held - start);
            EXPECT_EQ(RangeOf(history, start, length), Stream(start, length)) << start << " " << count;
            EXPECT_EQ(ReadOf(history, start, length), Stream(start, length)) << start << " " << count;
        }
    }
    EXPECT_EQ(ReadOf(history, 0, held), Stream(0, held));
}

TEST(FileWindows, MapsNoMoreThanItsWindows)
{
    TempTree tree;
    // This test does not use the fixture, so it sets the folder itself. The variable is cleared
    // right after the file is made and before the check that may end the test.
    setenv("XDG_CACHE_HOME", tree.path().c_str(), 1);
    const auto file = HistoryFile::Create();
    unsetenv("XDG_CACHE_HOME");
    ASSERT_NE(file, nullptr);
    const std::size_t size = 9 * FileWindows::kGranule;
    const std::string bytes = Stream(0, size);
    ASSERT_EQ(file->append(bytes.data(), size), size);
    FileWindows windows(file->descriptor());
    // Steps of half a granule and one byte, so the position within a granule shifts as the loop
    // goes on. The file is nine granules long, and the count of windows must stay within its limit
    // after each read.
    for (std::size_t at = 0; at + 100 < size; at += FileWindows::kGranule / 2 + 1) {
        ASSERT_EQ(std::memcmp(windows.at(at, 100), bytes.data() + at, 100), 0) << at;
        EXPECT_LE(windows.windowCount(), FileWindows::kMaxWindows);
    }
    // The second range lies inside the first, so it must be served from the window already mapped,
    // at the same address plus five.
    const char *first = windows.at(0, 10);
    EXPECT_EQ(windows.at(5, 5), first + 5);
}

TEST_F(HistoryFolders, FileIsNotVisibleInTheCacheFolder)
{
    HistoryBytes history;
    history.append("abc", 3);
    ASSERT_NE(history.file(), nullptr);
    const std::string folder = cache.path() + "/morvik";
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    EXPECT_TRUE(std::filesystem::is_empty(temporary.path()));
    // The mask leaves out the set-id and sticky bits, so just the access rights are compared: all
    // for the owner, none for others.
    EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    const struct stat status = StatusOf(*history.file());
    // This mask keeps the special bits, so they have to be clear as well.
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    // No links means no folder entry leads to the file, so the system frees its space once the
    // last descriptor and mapping are gone.
    EXPECT_EQ(status.st_nlink, 0u);
    // Where the descriptor leads: into the cache folder, to no name.
    const std::string link =
        std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(history.file()->descriptor()));
    // Searching backwards from position 0 can match just at the start, which makes this a test for
    // a prefix. Linux adds "(deleted)" to the link of a file without a name.
    EXPECT_EQ(link.rfind(folder + "/", 0), 0u) << link;
    EXPECT_NE(link.find("(deleted)"), std::string::npos) << link;
}

TEST_F(HistoryFolders, ALinkPlantedForTheCacheFolderIsNotFollowed)
{
    cache.file("elsewhere/kept", "");
    // The name the history would use for its folder now leads to another folder, which holds one
    // file.
    cache.link("morvik", cache.path() + "/elsewhere");
    HistoryBytes history;
    history.append("abc", 3);
    ASSERT_NE(history.file(), nullptr);
    EXPECT_EQ(std::filesystem::directory_iterator(cache.path() + "/elsewhere")->path().filename(), "kept");
    const std::string link =
        std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(history.file()->descriptor()));
    // The cache folder is passed over and the file is made in the temporary one instead.
    EXPECT_EQ(link.rfind(temporary.path() + "/", 0), 0u) << link;
}

TEST_F(HistoryFolders, FullFileSystemFallsBackToMemoryWithoutLoss)
{
    HistoryBytes history;
    const std::size_t total = 3 * FileWindows::kGranule + 4321;
    const std::size_t limit = FileWindows::kGranule + 100;
    history.append(Stream(0, 1000).data(), 1000);
    {
        // The limit holds until the end of this block, so the appends after it run without one.
        const FileSizeLimit full(limit);
        for (std::size_t held = 1000; held < total; held += 65535) {
            const std::size_t step = std::min<std::size_t>(65535, total - held);
            history.append(Stream(held, step).data(), step);
        }
    }
    ASSERT_NE(history.file(), nullptr);
    // The file ends exactly at the limit, and the bytes after it are held in memory. The total
    // shows that none were dropped between the two.
    EXPECT_EQ(history.file()->size(), limit);
    EXPECT_TRUE(history.inMemory());
    EXPECT_EQ(history.size(), total);
    // Once in memory, the rest stays there even where the disk would take it again.
    history.append(Stream(total, 10).data(), 10);
    EXPECT_EQ(history.file()->size(), limit);
    EXPECT_EQ(ReadOf(history, 0, total + 10), Stream(0, total + 10));
    // Starts on both sides of the place where the file ends and memory begins. From limit - 4000,
    // 8000 bytes take half from each; from total - 100 just 110 are left, so the count is cut to
    // that.
    for (const std::size_t start : {limit - 4000, limit - 1, limit, limit + 1, total - 100})
        EXPECT_EQ(RangeOf(history, start, 8000 > total + 10 - start ? total + 10 - start : 8000),
                  Stream(start, std::min<std::size_t>(8000, total + 10 - start)))
            << start;

    // Cleared, it tries the disk again.
    history.clear();
    history.append("abc", 3);
    EXPECT_FALSE(history.inMemory());
    EXPECT_EQ(history.file()->size(), 3u);
    EXPECT_EQ(RangeOf(history, 0, 3), "abc");
}

TEST_F(HistoryFolders, FoldersThatCannotBeWrittenKeepEverythingInMemory)
{
    // A plain file stands where a folder is expected, so nothing can be created under it, even by
    // a user whom permissions would not stop.
    cache.file("plain", "");
    setenv("XDG_CACHE_HOME", (cache.path() + "/plain").c_str(), 1);
    setenv("TMPDIR", (cache.path() + "/plain").c_str(), 1);
    HistoryBytes history;
    history.append(Stream(0, 5000).data(), 5000);
    EXPECT_EQ(history.file(), nullptr);
    EXPECT_TRUE(history.inMemory());
    EXPECT_EQ(RangeOf(history, 100, 4900), Stream(100, 4900));
    EXPECT_EQ(ReadOf(history, 0, 5000), Stream(0, 5000));
}

TEST_F(HistoryFolders, ClearingGivesTheDiskSpaceBack)
{
    HistoryBytes history;
    const std::size_t total = 4 * FileWindows::kGranule;
    history.append(Stream(0, total).data(), total);
    // Reads first, so that part of the file has been mapped when it is cleared. The read after the
    // clearing must then give the new bytes and not those of an old window.
    RangeOf(history, total - 100, 100);
    ASSERT_NE(history.file(), nullptr);
    // Blocks are counted in units of 512 bytes. This shows that the space was really taken,
    // without which the zero after clearing would prove nothing.
    EXPECT_GE(StatusOf(*history.file()).st_blocks * 512, static_cast<blkcnt_t>(total));

    history.clear();
    EXPECT_EQ(history.size(), 0u);
    // The same file stays open but is cut to nothing, and the next append starts again at its
    // beginning.
    EXPECT_EQ(StatusOf(*history.file()).st_size, 0);
    EXPECT_EQ(StatusOf(*history.file()).st_blocks, 0);
    history.append("after", 5);
    EXPECT_EQ(StatusOf(*history.file()).st_size, 5);
    EXPECT_EQ(RangeOf(history, 0, 5), "after");
}
