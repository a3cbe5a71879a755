#include "ThroughputFigure.h"

#include "BenchMeasure.h"
#include "BenchStream.h"
#include "WindowWatch.h"
#include "app/console/ConsolePane.h"
#include "testing/ProgramSettingsWindow.h"
#include "testing/PtyPair.h"
#include "testing/TempTree.h"
#include "testing/WindowUnderTest.h"

#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr qsizetype kMegabyte = 1024 * 1024;
constexpr qsizetype kTotal = 100 * kMegabyte;
constexpr qsizetype kReadSize = 65535;

// A reader of our own on a fresh pty, raw, draining it as fast as it can
// while the writer fills it: what the pty itself delivers here and now.
double BareReaderMegabytesPerSecond(const QByteArray &sent)
{
    PtyPair pty;
    const int fd = open(pty.slavePath().c_str(), O_RDONLY | O_NOCTTY);
    termios2 raw{};
    if (fd < 0 || ioctl(fd, TCGETS2, &raw) != 0)
        throw std::runtime_error("bare reader: no pty");
    raw.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw.c_oflag &= ~OPOST;
    raw.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag = (raw.c_cflag & ~(CSIZE | PARENB)) | CS8;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    ioctl(fd, TCSETS2, &raw);
    std::vector<char> buffer(kReadSize);
    QElapsedTimer clock;
    clock.start();
    std::thread writer([&] { pty.writeAll({sent.constData(), std::size_t(sent.size())}); });
    qsizetype got = 0;
    while (got < sent.size()) {
        const ssize_t n = read(fd, buffer.data(), buffer.size());
        if (n <= 0 && errno != EINTR)
            break;
        got += std::max<ssize_t>(n, 0);
    }
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    writer.join();
    close(fd);
    return double(got) / kMegabyte / seconds;
}

// 100 MB pushed into the pty by a writer thread while the window's own ticks
// take it, the console showing them as the options say; timed from the first
// byte written until the console holds all and has painted it. Beside it a
// bare reader of the same bytes, the window thread's CPU per 20 MB and the
// memory held per byte; with a raw log on, whether the log file holds exactly
// what was sent once the window is gone. Gives the rate.
double Throughput(const char *name, char (*byteAt)(qsizetype), const ConsoleOptions &shown, bool logged = false,
                  qsizetype total = kTotal)
{
    const QByteArray sent = StreamBytes(byteAt, 0, total);
    const double bare = BareReaderMegabytesPerSecond(sent);
    PtyPair pty;
    auto form = ConnectedWindow(pty.slavePath());
    TempTree folder;
    const QString log = QString::fromStdString(folder.path() + "/throughput.log");
    if (logged && !TurnLogOn(*form, log, LogFormat::Raw))
        throw std::runtime_error("no program settings window");
    ConsolePane *console = Find(*form, Controls::kConsole);
    console->setOptions(shown);
    PaintWatch paints(console->viewport());
    const qsizetype complete = kFirstLine.size() + total;
    const double residentBefore = ResidentBytes();

    long ticks = 0;
    QObject::connect(form->Timer1, &ReadinessTimer::timeout, [&] { ++ticks; });
    std::atomic<qint64> firstByte{-1};
    paints.clock.start();
    const double cpuBefore = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    std::thread writer([&] {
        firstByte = paints.clock.nsecsElapsed();
        if (!pty.writeAll({sent.constData(), std::size_t(sent.size())}))
            throw std::runtime_error("pty write failed");
    });
    RunUntil([&] { return console->textSize() >= complete; }, 120000);
    const qint64 allHeld = paints.clock.nsecsElapsed();
    RunUntil([&] { return paints.lastPaint >= allHeld; }, 1000);
    const double seconds = double(paints.lastPaint - firstByte) / 1e9;
    const double cpu = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - cpuBefore;
    writer.join();
    const double memory = (ResidentBytes() - residentBefore) / double(total);
    const bool exact = console->text() == kFirstLine + sent;
    form->Button2Click();
    form.reset();
    QFile file(log);
    const bool logExact = logged && file.open(QIODevice::ReadOnly) && file.readAll() == sent;

    const double rate = double(total) / kMegabyte / seconds;
    std::printf("%-36s %7.1f MB/s until shown (%.2f s), %.2f of a bare reader's %.1f MB/s, %ld ticks, exact: %s", name,
                rate, seconds, rate / bare, bare, ticks, exact ? "yes" : "NO");
    PrintLoad();
    std::printf("    (4) %.2f bytes of resident memory per byte held; (6) %.3f CPU s of the window per 20 MB\n", memory,
                cpu * 20 * kMegabyte / double(total));
    if (logged)
        std::printf("    the raw log holds every byte: %s\n", logExact ? "yes" : "NO");
    return rate;
}

ConsoleOptions InEncoding(TextEncoding encoding)
{
    ConsoleOptions options;
    options.encoding = encoding;
    return options;
}

// A throughput figure in code page 1251, then, when asked, the same in UTF-8
// and how the two compare. Gives the rate in code page 1251.
double ThroughputInEncodings(const char *name, char (*byteAt)(qsizetype), char (*utf8ByteAt)(qsizetype), bool utf8)
{
    const double cp1251 = Throughput(name, byteAt, InEncoding(TextEncoding::Cp1251));
    if (utf8) {
        const double inUtf8 = Throughput("    the same in UTF-8", utf8ByteAt, InEncoding(TextEncoding::Utf8));
        std::printf("    UTF-8 against code page 1251: %.2f\n", inUtf8 / cp1251);
    }
    return cp1251;
}

} // namespace

// Three runs of each view in turn, so that a change in the machine's speed
// falls on both alike.
void TerminalThroughputFigure()
{
    std::printf("(10a) main window connected to a pty; 20 MB of CR LF lines written as fast as the pty takes it\n");
    ConsoleOptions terminal;
    terminal.view = ConsoleView::Terminal;
    std::vector<double> texts;
    std::vector<double> terminals;
    for (int run = 0; run < 3; ++run) {
        texts.push_back(Throughput("    text view", LineByte, ConsoleOptions(), false, 20 * kMegabyte));
        terminals.push_back(Throughput("    terminal view", LineByte, terminal, false, 20 * kMegabyte));
    }
    std::printf("    median of 3: terminal view %.1f MB/s, text view %.1f MB/s; terminal against text: %.2f\n",
                Median(terminals), Median(texts), Median(terminals) / Median(texts));
}

void ThroughputFigures(bool utf8)
{
    std::printf("(1) main window connected to a pty; 100 MB written as fast as the pty takes it\n");
    const double lines = ThroughputInEncodings("(1a) 78-character lines, CR LF", LineByte, LineByte, utf8);
    ThroughputInEncodings("(1b) printable bytes, no line break", PrintableByte, PrintableUtf8Byte, utf8);
    Throughput("(1c) as (1a), with a raw log", LineByte, InEncoding(TextEncoding::Cp1251), true);
    const double allOn = Throughput("(1d) as (1a), hex, stamps, raw log", LineByte, HexWithStamps(), true);
    std::printf("    (1d) against (1a): %.2f\n", allOn / lines);
}
