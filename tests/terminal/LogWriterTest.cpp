#include "terminal/log/LogWriter.h"
#include "platform/WinError.h"
#include "testing/FileSizeLimit.h"
#include "testing/TempTree.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <mutex>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::string FileBytes(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The codes a writer reported, from whichever thread it reports on.
struct Reports {
    std::mutex mutex;
    std::vector<DWORD> codes;
    LogWriter::FailureReport report()
    {
        return [this](DWORD code) {
            std::lock_guard<std::mutex> lock(mutex);
            codes.push_back(code);
        };
    }
};

void Write(LogWriter &writer, const std::string &bytes)
{
    writer.write(bytes.data(), bytes.size(), 0);
}

// Every byte of bytes i to i + count of a stream that holds all 256 values.
std::string Stream(std::size_t from, std::size_t count)
{
    std::string bytes(count, '\0');
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = char((from + i) * 7 % 256);
    return bytes;
}

} // namespace

TEST(LogWriterTest, AppendsEveryByteAsReceivedAndKeepsItAtClose)
{
    TempTree tree;
    tree.file("old.log", "before\n");
    const std::string old = tree.path() + "/old.log";
    Reports reports;
    {
        LogWriter writer(reports.report());
        writer.open(old, LogFormat::Raw, TextEncoding::Cp1251);
        Write(writer, Stream(0, 1000));
        Write(writer, Stream(1000, 3));
        writer.close();
        // Given while closed: not logged.
        Write(writer, "lost");
        writer.wait();
        EXPECT_EQ(FileBytes(old), "before\n" + Stream(0, 1003));

        writer.open(old, LogFormat::Raw, TextEncoding::Cp1251);
        Write(writer, "again");
        // Left open: the writer closes it as it goes.
    }
    EXPECT_EQ(FileBytes(old), "before\n" + Stream(0, 1003) + "again");
    EXPECT_TRUE(reports.codes.empty());
}

TEST(LogWriterTest, MakesAMissingFileReadableByOthers)
{
    TempTree tree;
    const std::string path = tree.path() + "/new.log";
    const mode_t umask = ::umask(022);
    {
        LogWriter writer(nullptr);
        writer.open(path, LogFormat::Raw, TextEncoding::Cp1251);
    }
    ::umask(umask);
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0644u);
}

TEST(LogWriterTest, AFileThatCannotOpenIsReportedOnceAndTheNextOpenStillLogs)
{
    TempTree tree;
    tree.file("folder/x", "");
    const struct {
        const char *what;
        std::string path;
        DWORD code;
    } cases[] = {
        {"no folder", tree.path() + "/no/such/folder/log.txt", ERROR_PATH_NOT_FOUND},
        {"through a file", tree.path() + "/folder/x/log.txt", ERROR_PATH_NOT_FOUND},
        {"a folder's name", tree.path() + "/folder", ERROR_ACCESS_DENIED},
    };
    for (const auto &c : cases) {
        Reports reports;
        LogWriter writer(reports.report());
        writer.open(c.path, LogFormat::Raw, TextEncoding::Cp1251);
        Write(writer, "one");
        Write(writer, "two");
        writer.close();
        writer.wait();
        EXPECT_EQ(reports.codes, std::vector<DWORD>{c.code}) << c.what;

        const std::string good = tree.path() + "/good.log";
        std::remove(good.c_str());
        writer.open(good, LogFormat::Raw, TextEncoding::Cp1251);
        Write(writer, "three");
        writer.close();
        writer.wait();
        EXPECT_EQ(FileBytes(good), "three") << c.what;
        EXPECT_EQ(reports.codes.size(), 1u) << c.what;
    }
}

TEST(LogWriterTest, AFullDiskStopsTheLogWithWhatFitOnIt)
{
    TempTree tree;
    const std::string path = tree.path() + "/full.log";
    Reports reports;
    {
        // No file may grow past 1000 bytes: a disk that fills there.
        const FileSizeLimit full(1000);
        LogWriter writer(reports.report());
        writer.open(path, LogFormat::Raw, TextEncoding::Cp1251);
        for (std::size_t at = 0; at < 3000; at += 600)
            Write(writer, Stream(at, 600));
        writer.close();
        writer.wait();
    }
    EXPECT_EQ(reports.codes, std::vector<DWORD>{ERROR_DISK_FULL});
    EXPECT_EQ(FileBytes(path), Stream(0, 1000));
}

TEST(LogWriterTest, AStalledDiskHoldsUpNoWriteAndStopsTheLogPastItsQueue)
{
    TempTree tree;
    const std::string path = tree.path() + "/stalled";
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    // A reader that reads nothing yet: the writer's thread waits in its first write that fills the pipe.
    const int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    constexpr std::size_t kLimit = 1 << 20;
    constexpr std::size_t kChunk = 1 << 16;
    constexpr std::size_t kTotal = 4 * kLimit;
    Reports reports;
    LogWriter writer(reports.report(), kLimit);
    writer.open(path, LogFormat::Raw, TextEncoding::Cp1251);
    // Each of these returns at once, stalled as the disk is; the stop is
    // reported as it happens, while the disk is still stalled.
    for (std::size_t at = 0; at < kTotal; at += kChunk)
        Write(writer, Stream(at, kChunk));
    EXPECT_EQ(reports.codes, std::vector<DWORD>{LogWriter::kFellBehind});
    writer.close();

    // The writer's thread opens the pipe in its own time; until it has, a read would see the end at once.
    pollfd ready{reader, POLLIN, 0};
    ASSERT_EQ(poll(&ready, 1, 10000), 1);
    fcntl(reader, F_SETFL, fcntl(reader, F_GETFL) & ~O_NONBLOCK);
    std::string got;
    char buffer[65536];
    for (ssize_t n; (n = read(reader, buffer, sizeof buffer)) > 0;)
        got.append(buffer, std::size_t(n));
    close(reader);
    writer.wait();
    EXPECT_EQ(reports.codes, std::vector<DWORD>{LogWriter::kFellBehind});
    EXPECT_GE(got.size(), kLimit);
    EXPECT_LT(got.size(), kTotal);
    EXPECT_TRUE(got == Stream(0, got.size()));
}

// With the default limit: exactly 64 MiB may wait for a stalled disk, one byte
// more stops the log at once. The end then waits for the disk only as long as
// it is given and says how much did not reach it.
TEST(LogWriterTest, TheDefaultLimitHoldsExactly64MiBAndTheEndDoesNotWaitForTheDisk)
{
    TempTree tree;
    const std::string path = tree.path() + "/stalled";
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    const int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    Reports reports;
    {
        LogWriter writer(reports.report());
        writer.open(path, LogFormat::Raw, TextEncoding::Cp1251);
        // Each far more than the pipe holds, so the first stays unfinished.
        constexpr std::size_t kChunk = std::size_t(4) << 20;
        for (std::size_t at = 0; at < std::size_t(64) << 20; at += kChunk)
            Write(writer, Stream(at, kChunk));
        EXPECT_TRUE(reports.codes.empty());
        Write(writer, "x");
        EXPECT_EQ(reports.codes, std::vector<DWORD>{LogWriter::kFellBehind});

        // Not one of them was written out whole.
        EXPECT_EQ(writer.finish(std::chrono::milliseconds(50)), std::size_t(64) << 20);
    }
    // The writer given up on ends with the pipe, never reporting again.
    close(reader);
}
