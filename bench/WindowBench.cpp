// The main window, shown offscreen and connected to a pseudo-terminal whose
// far end a writer thread drives: receive throughput, the cost of one tick as
// the console fills, the CPU an idle connection takes and the memory the
// console holds per byte.
#include "CodePage1251.h"
#include "ConsolePane.h"
#include "FakeDeviceProvider.h"
#include "Morvik.h"
#include "SerialCommKey.h"
#include "SnapshotRegistryBackend.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <stdexcept>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr qsizetype kMegabyte = 1024 * 1024;
constexpr qsizetype kTotal = 100 * kMegabyte;
constexpr qsizetype kTick = 65535;

const QByteArray kFirstLine = QByteArray::fromStdString(Utf8ToCp1251("Окно для вывода данных.\r\n"));

// The one registered port.
class OnePortRegistry : public SnapshotRegistryBackend {
public:
    explicit OnePortRegistry(std::string port) : port_(std::move(port)) {}

protected:
    std::optional<std::vector<RegistryValue>> LoadKey(HKEY root, const std::string &subKey) override
    {
        if (root != HKEY_LOCAL_MACHINE || subKey != SerialCommKey)
            return std::nullopt;
        const std::string data = port_ + '\0';
        return std::vector<RegistryValue>{{"Serial0", REG_SZ, std::vector<BYTE>(data.begin(), data.end())}};
    }

private:
    std::string port_;
};

// A pseudo-terminal whose far end blocks its writer while the near end's
// input queue is full, as a device's line would be held back.
class Pty {
public:
    Pty() : master_(posix_openpt(O_RDWR | O_NOCTTY))
    {
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0 || !ptsname(master_))
            throw std::runtime_error("no pseudo-terminal");
        nearPath_ = ptsname(master_);
    }
    ~Pty() { close(master_); }
    Pty(const Pty &) = delete;
    Pty &operator=(const Pty &) = delete;

    const std::string &nearPath() const { return nearPath_; }

    // Writes all of bytes, as fast as the pty takes them.
    void writeAll(const char *bytes, qsizetype count) const
    {
        while (count > 0) {
            const ssize_t n = write(master_, bytes, static_cast<size_t>(std::min<qsizetype>(count, kMegabyte)));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                throw std::runtime_error("pty write failed");
            bytes += n;
            count -= n;
        }
    }

private:
    int master_;
    std::string nearPath_;
};

TForm_Morvik::Environment registering(const std::string &port)
{
    return {[port] { return std::make_unique<OnePortRegistry>(port); }, 0};
}

ConsolePane *consoleOf(TForm_Morvik &form)
{
    return form.findChild<ConsolePane *>("Memo1");
}

// A window connected to the port, shown at its designed size.
std::unique_ptr<TForm_Morvik> connectedWindow(const std::string &port)
{
    auto form = std::make_unique<TForm_Morvik>(registering(port));
    form->show();
    form->Button1Click();
    QCoreApplication::processEvents();
    if (!form->Timer1->isActive())
        throw std::runtime_error("connect failed on " + port);
    return form;
}

// Byte i of 78-character lines ending in CR LF.
char lineByte(qsizetype i)
{
    const qsizetype column = i % 80;
    if (column == 78)
        return '\r';
    if (column == 79)
        return '\n';
    return static_cast<char>(column % 10 == 9 ? ' ' : 'A' + (i / 80 + column) % 26);
}

// Byte i of printable bytes, Latin and Cyrillic, never a line break.
char printableByte(qsizetype i)
{
    static const QByteArray alphabet = [] {
        QByteArray bytes;
        for (int b = 0x20; b < 0x7F; ++b)
            bytes += char(b);
        for (int b = 0xC0; b <= 0xFF; ++b)
            bytes += char(b);
        return bytes;
    }();
    return alphabet[i % alphabet.size()];
}

QByteArray streamBytes(char (*byteAt)(qsizetype), qsizetype from, qsizetype count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    for (qsizetype i = 0; i < count; ++i)
        bytes[i] = byteAt(from + i);
    return bytes;
}

double residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE));
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// 100 MB pushed into the pty by a writer thread while the window's own poll
// takes it; timed from the first byte written until the console holds all
// and has painted. Prints MB/s, the ticks, whether the console holds exactly
// the first line and what was sent, and the memory it holds per byte.
void throughput(const char *name, char (*byteAt)(qsizetype))
{
    const QByteArray sent = streamBytes(byteAt, 0, kTotal);
    Pty pty;
    auto form = connectedWindow(pty.nearPath());
    ConsolePane *console = consoleOf(*form);
    const qsizetype complete = kFirstLine.size() + kTotal;
    const double residentBefore = residentBytes();

    QEventLoop loop;
    long ticks = 0;
    long ticksWithData = 0;
    qsizetype held = console->text().size();
    QObject::connect(form->Timer1, &QTimer::timeout, &loop, [&] {
        ++ticks;
        const qsizetype now = console->text().size();
        ticksWithData += now != held;
        held = now;
        if (held >= complete)
            loop.quit();
    });
    QElapsedTimer clock;
    std::atomic<qint64> firstByte{-1};
    clock.start();
    std::thread writer([&] {
        firstByte = clock.nsecsElapsed();
        pty.writeAll(sent.constData(), sent.size());
    });
    loop.exec();
    QCoreApplication::processEvents();
    const double seconds = double(clock.nsecsElapsed() - firstByte) / 1e9;
    writer.join();
    const double memory = (residentBytes() - residentBefore) / double(kTotal);
    const bool exact = console->text() == kFirstLine + sent;
    form->Button2Click();

    std::printf("%-36s %7.1f MB/s (%.2f s), %ld ticks (%.0f per s), %.0f bytes per tick with data, exact: %s\n",
                name, double(kTotal) / kMegabyte / seconds, seconds, ticks, double(ticks) / seconds,
                double(kTotal) / double(std::max(ticksWithData, 1L)), exact ? "yes" : "NO");
    std::printf("%-36s %7.2f bytes of resident memory per byte held\n", "", memory);
}

struct Cost {
    double median;
    double worst;
};

// One tick carrying 65,535 bytes, with its paint, the console already
// holding `held` bytes; median and worst of 15 ticks in a row. The fake
// device hands a whole tick's worth to one read, which a pty never does.
Cost tickCost(qsizetype held)
{
    FakeDeviceProvider fake;
    ScopedDeviceProvider use(fake);
    FakeDevice &port = fake.device("COM1");
    auto form = connectedWindow("COM1");
    form->Timer1->stop();
    ConsolePane *console = consoleOf(*form);
    for (qsizetype at = 0; at < held; at += kTick)
        console->appendReceived(streamBytes(lineByte, at, std::min(kTick, held - at)));
    QCoreApplication::processEvents();

    std::vector<double> costs;
    for (int run = 0; run < 15; ++run) {
        port.queueInput(streamBytes(lineByte, held + run * kTick, kTick).toStdString());
        QElapsedTimer clock;
        clock.start();
        form->Timer1Timer();
        QCoreApplication::processEvents();
        costs.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    form->Button2Click();
    std::sort(costs.begin(), costs.end());
    return {costs[costs.size() / 2], costs.back()};
}

// Connected and idle, both polls running, nothing arriving; beside it, for
// scale, a bare 1 ms timer that does nothing.
void idle(int seconds)
{
    const auto share = [seconds](QTimer *poll) {
        long ticks = 0;
        QEventLoop loop;
        QObject::connect(poll, &QTimer::timeout, &loop, [&] { ++ticks; });
        QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
        QElapsedTimer clock;
        const double cpuBefore = cpuSeconds();
        clock.start();
        loop.exec();
        const double elapsed = double(clock.nsecsElapsed()) / 1e9;
        std::printf("%.2f %% of one core, %.0f ticks per s\n", 100 * (cpuSeconds() - cpuBefore) / elapsed,
                    double(ticks) / elapsed);
    };
    Pty pty;
    auto form = connectedWindow(pty.nearPath());
    std::printf("(3) connected and idle for %d s: ", seconds);
    share(form->Timer1);
    form->Button2Click();
    form.reset();

    QTimer bare;
    bare.setInterval(1);
    bare.start();
    std::printf("    a bare 1 ms timer for %d s:     ", seconds);
    share(&bare);
}

} // namespace

// Arguments pick the figures: throughput, tick, idle; all of them without any.
int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList picked = app.arguments().mid(1);
    const auto wanted = [&](const char *figure) { return picked.isEmpty() || picked.contains(figure); };

    if (wanted("throughput")) {
        std::printf("(1) main window, offscreen, connected to a pty; 100 MB written as fast as the pty takes it\n");
        throughput("(1a) 78-character lines, CR LF", lineByte);
        throughput("(1b) printable bytes, no line break", printableByte);
        std::printf("(4) memory: the bytes per byte held under (1a) and (1b)\n");
    }
    if (wanted("tick")) {
        std::printf("(2) one tick carrying %lld bytes, with its paint, median (worst) of 15:\n", (long long)kTick);
        double atZero = 0;
        for (const qsizetype megabytes : {0, 1, 10, 100}) {
            const Cost cost = tickCost(megabytes * kMegabyte);
            if (megabytes == 0)
                atZero = cost.median;
            std::printf("    holding %3lld MB: %7.3f ms (%.3f ms), %.2fx the median at 0 MB\n", (long long)megabytes,
                        cost.median, cost.worst, cost.median / atZero);
        }
    }
    if (wanted("idle"))
        idle(10);
    return 0;
}
