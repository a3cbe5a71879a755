// Where the console keeps what it received: a disk that takes no more told
// once, a copy beyond the limit refused, and clearing giving the disk back.
#include "app/console/ConsolePane.h"
#include "app/console/ConsoleStore.h"
#include "platform/CodePage1251.h"
#include "testing/HistoryFiles.h"
#include "testing/MessageBoxRecorder.h"
#include "testing/PrivateHome.h"

#include <QClipboard>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The descriptors of this process that lead into folder.
std::vector<int> DescriptorsInto(const QString &folder)
{
    // Finds open files through the links in /proc/self/fd. A file already removed from its folder
    // still shows its old path there, so it is found as well.
    std::vector<int> found;
    for (const auto &entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        // Taking the error in a variable keeps a descriptor that cannot be read from throwing; it
        // is skipped below.
        std::error_code unreadable;
        const std::string target = std::filesystem::read_symlink(entry.path(), unreadable).string();
        // The slash keeps out a neighbouring folder whose name merely begins the same way.
        if (!unreadable && target.rfind(folder.toStdString() + "/", 0) == 0)
            found.push_back(std::stoi(entry.path().filename().string()));
    }
    return found;
}

// Asks by descriptor, not by path, since the files looked at here need not have a name.
struct stat StatusOf(int descriptor)
{
    struct stat status {};
    fstat(descriptor, &status);
    return status;
}

// Enough lines and reads that the index and the stamps both move part of
// themselves out of memory.
void FillIndexAndStamps(ConsoleStore &store)
{
    store.append(QByteArray(70000, '\n'));
    for (int read = 0; read < 9000; ++read) {
        // The stamp is set before its byte is appended, so it belongs to the offset that byte will
        // take: read 0 stamps offset 70000 with 1000, read 8999 stamps 78999 with 9999.
        store.stamps().received(std::uint64_t(store.size()), 1000 + read);
        store.append("x");
    }
}

} // namespace

class ConsoleHistoryTest : public QObject {
    Q_OBJECT

    QTemporaryDir cache;

private slots:
    void initTestCase()
    {
        UsePrivateHome();
        QVERIFY(cache.isValid());
        // Points the cache at a folder this test owns, so that the descriptors leading into it can
        // be told from others.
        qputenv("XDG_CACHE_HOME", cache.path().toLocal8Bit());
    }

    void aDiskThatTakesNothingIsToldOnceAndLosesNothing()
    {
        MessageBoxRecorder boxes;
        // /dev/full opens normally but refuses every write as if the disk were full.
        ConsoleStore store([] { return std::make_unique<HistoryFile>(open("/dev/full", O_WRONLY | O_CLOEXEC)); });
        store.append("first\r\n");
        // The message does not come from inside append(); it appears once the event loop runs.
        QVERIFY(boxes.calls.empty());
        QTRY_COMPARE(boxes.calls.size(), std::size_t(1));
        store.append("second");
        // Gives a second message the chance to appear before the count is checked again.
        QCoreApplication::processEvents();
        QCOMPARE(boxes.calls.size(), std::size_t(1));
        QVERIFY(boxes.calls[0].text.find(Utf8ToCp1251("хранятся в памяти")) != std::string::npos);
        QCOMPARE(store.bytes(), QByteArray("first\r\nsecond"));
        // Eight bytes from offset 3 run across both appends, so the join between them is read too.
        QCOMPARE(store.range(3, 8).toByteArray(), QByteArray("st\r\nseco"));
        QCOMPARE(store.segmentCount(), 2);
    }

    // The bytes' file takes them; the index's and the stamps' are on a disk
    // that takes nothing.
    void aDiskThatTakesTheBytesButNotTheIndexOrStampsIsToldOnce()
    {
        MessageBoxRecorder boxes;
        int made = 0;
        // The first file made is the one for the bytes; the two made after it, for the index and
        // the stamps, refuse to be written.
        ConsoleStore store([&made] { return ++made == 1 ? MemoryHistoryFile() : FullDiskHistoryFile(); });
        FillIndexAndStamps(store);
        QTRY_COMPARE(boxes.calls.size(), std::size_t(1));
        QCoreApplication::processEvents();
        QCOMPARE(boxes.calls.size(), std::size_t(1));
        QVERIFY(boxes.calls[0].text.find(Utf8ToCp1251("хранятся в памяти")) != std::string::npos);
        QCOMPARE(made, 3);
        QCOMPARE(store.size(), 79000);
        // The 70000 line breaks end segments 0 to 69999. The 9000 bytes after them have no break
        // and are split over three more, 70000 to 70002; byte 75000 falls in the middle one.
        QCOMPARE(store.segmentCount(), 70003);
        QCOMPARE(store.segmentStart(69999), 69999);
        QCOMPARE(store.segmentAt(75000), 70001);
        QCOMPARE(store.stamps().at(70000), std::optional<std::int64_t>(1000));
        QCOMPARE(store.stamps().at(78999), std::optional<std::int64_t>(9999));
    }

    void aCopyBeyondTheLimitIsRefused()
    {
        MessageBoxRecorder boxes;
        ConsolePane pane;
        // One byte over the limit is reported as 65 against 64, so the size told to the user is
        // rounded up.
        pane.appendReceived(QByteArray(ConsoleStore::kCopyLimit + 1, 'x'));
        // A known text on the clipboard shows whether the refused copy touched it.
        QApplication::clipboard()->setText(QStringLiteral("before"));
        pane.selectAll();
        pane.copy();
        QCOMPARE(boxes.calls.size(), std::size_t(1));
        QVERIFY(boxes.calls[0].text.find(Utf8ToCp1251("65 МБ")) != std::string::npos);
        QVERIFY(boxes.calls[0].text.find(Utf8ToCp1251("64 МБ")) != std::string::npos);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));

        // The limit applies to what is selected, not to what the pane holds: five bytes of the
        // same contents are copied without another message.
        pane.setSelection(1, 5);
        pane.copy();
        QCOMPARE(boxes.calls.size(), std::size_t(1));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("xxxxx"));
    }

    void clearingTheScreenGivesTheDiskSpaceBack()
    {
        ConsolePane pane;
        const QString folder = cache.path() + "/morvik";
        QVERIFY(DescriptorsInto(folder).empty());
        // Three megabytes are enough for the bytes to go to a file, while no index or stamp file
        // is opened in the folder.
        pane.appendReceived(QByteArray(3 * 1024 * 1024, 'y'));
        const std::vector<int> files = DescriptorsInto(folder);
        QCOMPARE(files.size(), std::size_t(1));
        // The folder is empty although a file in it is open: it has no name, so its space is freed
        // when the process ends.
        QVERIFY(std::filesystem::is_empty(folder.toStdString()));
        QCOMPARE(StatusOf(files[0]).st_size, 3 * 1024 * 1024);
        QVERIFY(StatusOf(files[0]).st_blocks > 0);

        pane.clear();
        // The size is the file's length and the blocks are the space it takes on disk; both have
        // to fall to zero.
        QCOMPARE(StatusOf(files[0]).st_size, 0);
        QCOMPARE(StatusOf(files[0]).st_blocks, 0);
        // The console must go on taking data after it was cleared.
        pane.appendReceived("again");
        QCOMPARE(pane.text(), QByteArray("again"));
    }

    void clearingGivesTheIndexAndTheStampsDiskSpaceBackToo()
    {
        std::vector<int> files;
        ConsoleStore store([&files] {
            auto file = MemoryHistoryFile();
            // The descriptor is noted before the file passes to the store, which owns it from then
            // on. The number stays usable as long as the store keeps the file open.
            files.push_back(file->descriptor());
            return file;
        });
        FillIndexAndStamps(store);
        // One file each for the bytes, the index and the stamps, all in use before the clearing.
        QCOMPARE(files.size(), std::size_t(3));
        for (const int file : files)
            QVERIFY(StatusOf(file).st_blocks > 0);

        store.clear();
        for (const int file : files) {
            QCOMPARE(StatusOf(file).st_size, 0);
            QCOMPARE(StatusOf(file).st_blocks, 0);
        }
        QCOMPARE(store.stamps().count(), std::size_t(0));
        // A cleared store still counts one segment, the empty one where the next data goes.
        QCOMPARE(store.segmentCount(), 1);
    }
};

QTEST_MAIN(ConsoleHistoryTest)
#include "ConsoleHistoryTest.moc"
