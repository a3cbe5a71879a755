// The log file as the connected window keeps it: every byte as received, the
// text log line for line with the console, a failure shown once while the
// console goes on, and a complete file at Disconnect and at exit.
#include "app/window/Morvik.h"
#include "platform/CodePage1251.h"
#include "platform/WinError.h"
#include "serial/Comm.h"
#include "testing/AnswerWhatOpens.h"
#include "testing/FileSizeLimit.h"
#include "testing/PrivateHome.h"
#include "testing/ProgramSettingsWindow.h"
#include "testing/PtyTerminal.h"
#include "testing/ScopedPosixDevices.h"
#include "testing/TempTree.h"
#include "testing/WindowUnderTest.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace Controls;

namespace {

QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
}

// Runs the event loop, waiting for its events, until done holds or a minute has passed.
bool RunUntil(const std::function<bool()> &done)
{
    QElapsedTimer clock;
    clock.start();
    QTimer wake;
    wake.start(100);
    while (!done() && clock.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return done();
}

// Every byte value, lines of all lengths.
QByteArray Stream(qsizetype from, qsizetype count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    for (qsizetype i = 0; i < count; ++i)
        bytes[i] = char((from + i) * 131 % 251);
    return bytes;
}

} // namespace

class MorvikLogFileTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { UsePrivateHome(); }
    void aRawLogOf100MegabytesOverAPtyIsByteExact();
    void theLogOpensAndClosesWithTheConnection();
    void theTextLogsLinesAreTheConsolesLines();
    void aFullDiskShowsOneBoxAndTheConsoleKeepsEveryByte();
    void aStalledDiskHoldsUpNeitherTheWindowNorTheConsole();
    void exitWhileLoggingLeavesACompleteFile();
    void aStalledLogStopsAtItsLimitAtOnceAndExitStillEnds();
};

void MorvikLogFileTest::aRawLogOf100MegabytesOverAPtyIsByteExact()
{
    TempTree tree;
    const QString path = QString::fromStdString(tree.path() + "/flood.log");
    constexpr qsizetype kTotal = qsizetype(100) << 20;
    const QByteArray sent = Stream(0, kTotal);
    ScopedPosixDevices devices;
    PtyPair pty;
    auto form = ConnectedWindow(pty.slavePath());
    QVERIFY(TurnLogOn(*form, path, LogFormat::Raw));
    ConsolePane *console = Find(*form, kConsole);

    // The console holds all but the zero bytes, which the log keeps.
    const qsizetype shown = kFirstLine.size() + kTotal - sent.count('\0');
    std::thread writer([&] { pty.writeAll({sent.constData(), std::size_t(sent.size())}); });
    const bool allShown = RunUntil([&] { return console->textSize() >= shown; });
    writer.join();
    QVERIFY(allShown);
    Click(*form, kDisconnect);
    form.reset();
    const QByteArray logged = FileBytes(path);
    QCOMPARE(logged.size(), kTotal);
    QVERIFY(logged == sent);
}

void MorvikLogFileTest::theLogOpensAndClosesWithTheConnection()
{
    TempTree tree;
    const QString name = QString::fromStdString(tree.path() + "/log-%Y%%.txt");
    const QString path = QString::fromStdString(tree.path() + "/log-2031%%.txt");
    // Midsummer noon, local time: the same year wherever and whenever the test runs.
    const std::int64_t noon = QDateTime(QDate(2031, 6, 21), QTime(12, 0)).toMSecsSinceEpoch();
    PtyTerminal terminal(PtyTerminal::ByTest, QString(), [noon](TForm_Morvik::Environment &environment) {
        environment.receiveClockMs = [noon] { return noon; };
    });
    QVERIFY(terminal.isReady());
    QVERIFY(terminal.receive("before"));
    // Turned on while connected: at once.
    QVERIFY(TurnLogOn(terminal.form, name, LogFormat::Raw));
    QVERIFY(terminal.receive(QByteArray("a\0", 2)));
    QVERIFY(TurnLogOff(terminal.form));
    QVERIFY(terminal.receive("b"));
    Click(terminal.form, kDisconnect);
    QTRY_COMPARE(FileBytes(path), QByteArray("a\0", 2));
    // Turned on while disconnected: at the next Connect.
    QVERIFY(TurnLogOn(terminal.form, name, LogFormat::Raw));
    Click(terminal.form, kConnect);
    terminal.form.Timer1->stop();
    QVERIFY(terminal.receive("c"));
    Click(terminal.form, kDisconnect);
    QTRY_COMPARE(FileBytes(path), QByteArray("a\0c", 3));
    QCOMPARE(terminal.console->text(), kFirstLine + "beforeabc");
}

void MorvikLogFileTest::theTextLogsLinesAreTheConsolesLines()
{
    TempTree tree;
    const QString path = QString::fromStdString(tree.path() + "/text.log");
    PtyTerminal terminal;
    QVERIFY(terminal.isReady());
    Click(terminal.form, kDisconnect);
    QVERIFY(TurnLogOn(terminal.form, path, LogFormat::Text));
    Click(terminal.form, kConnect);
    terminal.form.Timer1->stop();
    const QList<QByteArray> reads = {"first line\r\n",
                                     "a line split ",
                                     "between reads\r",
                                     "\nCR LF split\n\r",
                                     QByteArray("zero\0 bytes\x07 and\tcontrol\x1b", 25),
                                     "\r\n\xcf\xf0\xe8\xe2\xe5\xf2\r\r\n",
                                     "an unfinished line"};
    for (const QByteArray &read : reads)
        QVERIFY(terminal.receive(read));
    Click(terminal.form, kDisconnect);

    QStringList shown = terminal.shown().split(QLatin1Char('\n'));
    QCOMPARE(shown.takeFirst(), QStringLiteral("Окно для вывода данных."));
    QString logged;
    // The last line is ended when the log closes.
    QTRY_VERIFY((logged = QString::fromUtf8(FileBytes(path))).endsWith(QStringLiteral("an unfinished line\n")));
    QStringList lines = logged.split(QLatin1Char('\n'));
    QCOMPARE(lines.takeLast(), QString());
    const QRegularExpression stamp(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d $"));
    for (QString &line : lines) {
        QVERIFY2(stamp.match(line.left(13)).hasMatch(), qPrintable(line));
        line.remove(0, 13);
    }
    QCOMPARE(lines, shown);
}

void MorvikLogFileTest::aFullDiskShowsOneBoxAndTheConsoleKeepsEveryByte()
{
    TempTree tree;
    const QString path = QString::fromStdString(tree.path() + "/full.log");
    MessageBoxRecorder boxes;
    PtyTerminal terminal;
    QVERIFY(terminal.isReady());
    QVERIFY(TurnLogOn(terminal.form, path, LogFormat::Raw));
    QByteArray received;
    {
        const FileSizeLimit full(1000);
        for (int read = 0; read < 5; ++read) {
            const QByteArray bytes = Stream(read * 600, 600).replace('\0', '0');
            QVERIFY(terminal.receive(bytes));
            received += bytes;
        }
        // The log's box comes once; the console's history, on the same full disk, may say once that
        // it goes on in memory.
        const QString logBox = OneBox(Utf8ToCp1251("Запись в файл: Недостаточно места на диске!")).constFirst();
        QTRY_VERIFY(BoxTexts(boxes).contains(logBox));
        QVERIFY(terminal.receive("after the box"));
        const QStringList texts = BoxTexts(boxes);
        QCOMPARE(texts.count(logBox), 1);
        for (const QString &text : texts)
            QVERIFY2(text == logBox || text.startsWith(QStringLiteral("Не удалось записать принятые данные на диск")),
                     qPrintable(text));
        received += "after the box";
        Click(terminal.form, kDisconnect);
    }
    QCOMPARE(terminal.console->text(), kFirstLine + received);
    QCOMPARE(FileBytes(path), received.left(1000));
    QCOMPARE(BoxTexts(boxes).count(OneBox(Utf8ToCp1251("Запись в файл: Недостаточно места на диске!")).constFirst()),
             1);
}

void MorvikLogFileTest::aStalledDiskHoldsUpNeitherTheWindowNorTheConsole()
{
    TempTree tree;
    const std::string path = tree.path() + "/stalled";
    QCOMPARE(mkfifo(path.c_str(), 0600), 0);
    // Nothing is read from it yet: the log's writes wait once its pipe is full.
    const int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    QVERIFY(reader >= 0);
    MessageBoxRecorder boxes;
    PtyTerminal terminal;
    QVERIFY(terminal.isReady());
    QVERIFY(TurnLogOn(terminal.form, QString::fromStdString(path), LogFormat::Raw));
    QByteArray received;
    for (int read = 0; read < 64; ++read) {
        const QByteArray bytes = Stream(read * 4000, 4000).replace('\0', '0');
        QVERIFY(terminal.receive(bytes));
        received += bytes;
    }
    QCOMPARE(terminal.console->text(), kFirstLine + received);
    Click(terminal.form, kDisconnect);

    fcntl(reader, F_SETFL, fcntl(reader, F_GETFL) & ~O_NONBLOCK);
    QByteArray logged;
    char buffer[65536];
    for (ssize_t n; (n = read(reader, buffer, sizeof buffer)) > 0;)
        logged.append(buffer, n);
    close(reader);
    QVERIFY(logged == received);
    QCOMPARE(BoxTexts(boxes), QStringList());
}

void MorvikLogFileTest::exitWhileLoggingLeavesACompleteFile()
{
    TempTree tree;
    const QString path = QString::fromStdString(tree.path() + "/exit.log");
    ScopedPosixDevices devices;
    PtyPair pty;
    auto form = ConnectedWindow(pty.slavePath());
    QVERIFY(TurnLogOn(*form, path, LogFormat::Text));
    ConsolePane *console = Find(*form, kConsole);
    const QByteArray sent = PtyTerminal::lines(20000) + "last";
    std::thread writer([&] { pty.writeAll({sent.constData(), std::size_t(sent.size())}); });
    const bool allShown = RunUntil([&] { return console->textSize() >= kFirstLine.size() + sent.size(); });
    writer.join();
    QVERIFY(allShown);

    const auto exit = [&form] { form->close(); };
    QVERIFY(AnswerWhatOpens(Opens::ModalBox, exit, [](QWidget *box) { Click(*box, "Yes"); }));
    QVERIFY(!form->isVisible());
    // Nothing more waits for the file: it is whole the moment the window has closed.
    const QList<QByteArray> lines = FileBytes(path).split('\n');
    QCOMPARE(lines.size(), 20002);
    QCOMPARE(lines[19999].mid(13), QByteArray("...19999"));
    QCOMPARE(lines[20000].mid(13), QByteArray("last"));
    QCOMPARE(lines[20001], QByteArray());
}

// A reader that never reads: the log falls behind until it stops, which is
// said at once; then "Выход" ends the session all the same, releasing the
// port and its lock file, and says once what did not reach the log.
void MorvikLogFileTest::aStalledLogStopsAtItsLimitAtOnceAndExitStillEnds()
{
    TempTree tree;
    const std::string path = tree.path() + "/stalled";
    QCOMPARE(mkfifo(path.c_str(), 0600), 0);
    const int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    QVERIFY(reader >= 0);
    MessageBoxRecorder boxes;
    ScopedPosixDevices devices;
    PtyPair pty;
    auto form = ConnectedWindow(pty.slavePath());
    QVERIFY(TurnLogOn(*form, QString::fromStdString(path), LogFormat::Raw));
    ConsolePane *console = Find(*form, kConsole);
    const QByteArray sent = Stream(0, (qsizetype(64) << 20) + (qsizetype(1) << 20));
    const qsizetype shown = kFirstLine.size() + sent.size() - sent.count('\0');
    std::thread writer([&] { pty.writeAll({sent.constData(), std::size_t(sent.size())}); });
    const bool allShown = RunUntil([&] { return console->textSize() >= shown; });
    writer.join();
    QVERIFY(allShown);
    QVERIFY(RunUntil([&] { return !boxes.calls.empty(); }));
    const QString stopped = QStringLiteral("Запись в файл отстала от приёма более чем на 64 МБ и остановлена: диск не "
                                           "успевает принимать данные. В файле всё, что было принято до остановки.");
    QCOMPARE(BoxTexts(boxes), QStringList{stopped});

    const auto exit = [&form] { Find(*form, kExit)->trigger(); };
    QVERIFY(AnswerWhatOpens(Opens::ModalBox, exit, [](QWidget *box) { Click(*box, "Yes"); }));
    QVERIFY(!form->isVisible());
    // Released: the port opens again here, which its lock file or its exclusive use would refuse.
    const HANDLE again =
        CreateFileA(pty.slavePath().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    QVERIFY(again != INVALID_HANDLE_VALUE);
    CloseHandle(again);
    QCOMPARE(boxes.calls.size(), std::size_t(2));
    QVERIFY(BoxTexts(boxes)[1].startsWith(QStringLiteral("Запись в файл не завершена: диск не принимал данные, и "
                                                         "последние принятые байты (")));
    // Nobody may be there to close it.
    QVERIFY(boxes.calls[1].milliseconds != INFINITE);
    form.reset();
    close(reader);
}

QTEST_MAIN(MorvikLogFileTest)
#include "MorvikLogFileTest.moc"
