// A long run of the main window, shown offscreen and connected to a
// pseudo-terminal, while a writer thread pushes a varied byte stream into the
// far end at a steady rate: every byte value, zero bytes, CR, LF, CR LF split
// between two writes, long runs without a line break. At the end the console
// must hold its first line and the stream minus its zero bytes, byte for
// byte. Prints the bytes, the resident memory at the start, every minute and
// at the end, the memory per byte held and the CPU share.
//
//   soak_bench [seconds] [MB/s]      (600 s at 1 MB/s without arguments)
#include "BenchMeasure.h"
#include "app/console/ConsolePane.h"
#include "serial/PosixDeviceProvider.h"
#include "testing/PtyPair.h"
#include "testing/WindowUnderTest.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace {

constexpr double kMegabyte = 1024 * 1024;

// The stream, one write at a time, the same for the same seed.
class StreamSource {
public:
    QByteArray next()
    {
        QByteArray chunk;
        if (lfOwed_) {
            chunk += '\n';
            lfOwed_ = false;
        }
        switch (below(16)) {
        case 0:
            longRun(chunk);
            break;
        case 1:
        case 2:
            zeroesAmongLetters(chunk);
            break;
        case 3:
        case 4:
            lines(chunk);
            chunk += '\r';
            lfOwed_ = true;
            break;
        case 5:
            loneBreaks(chunk);
            break;
        case 6:
        case 7:
        case 8:
            anyBytes(chunk);
            break;
        default:
            lines(chunk);
            break;
        }
        return chunk;
    }

private:
    quint64 random()
    {
        state_ += 0x9E3779B97F4A7C15ull;
        quint64 z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int below(int n) { return int(random() % quint64(n)); }

    char letter()
    {
        const int pick = below(58);
        return pick < 26 ? char('a' + pick) : char(0xC0 + pick - 26);
    }

    // All 256 values, zero, CR and LF among them.
    void anyBytes(QByteArray &chunk)
    {
        for (int n = 1 + below(4096); n > 0; --n)
            chunk += char(random() >> 56);
    }

    // Words of Latin and Cyrillic letters in lines ending CR LF.
    void lines(QByteArray &chunk)
    {
        for (int n = 1 + below(30); n > 0; --n) {
            for (int words = below(12); words > 0; --words) {
                for (int length = 1 + below(9); length > 0; --length)
                    chunk += letter();
                chunk += ' ';
            }
            chunk += "\r\n";
        }
        chunk.chop(2);
    }

    // Up to 200 KB without a line break.
    void longRun(QByteArray &chunk)
    {
        for (int n = 20000 + below(180000); n > 0; --n)
            chunk += char(0x20 + below(0x5F));
    }

    void zeroesAmongLetters(QByteArray &chunk)
    {
        for (int n = 1 + below(64); n > 0; --n)
            chunk += below(3) == 0 ? '\0' : letter();
    }

    // Lone CR, lone LF, LF CR.
    void loneBreaks(QByteArray &chunk)
    {
        static const char *const breaks[] = {"\r", "\n", "\n\r", "\r\r\n", "\n\n"};
        for (int n = 1 + below(20); n > 0; --n) {
            chunk += letter();
            chunk += breaks[below(5)];
        }
    }

    quint64 state_ = 20240611;
    bool lfOwed_ = false;
};

double Megabytes(double bytes)
{
    return bytes / kMegabyte;
}

// Whether text is the first line and then `chunks` chunks of the stream
// without their zero bytes.
bool HoldsExactly(const QByteArray &text, long chunks)
{
    if (!text.startsWith(kFirstLine))
        return false;
    qsizetype at = kFirstLine.size();
    StreamSource source;
    for (long i = 0; i < chunks; ++i) {
        QByteArray chunk = source.next();
        chunk.removeIf([](char byte) { return byte == '\0'; });
        if (text.size() - at < chunk.size() ||
            std::memcmp(text.constData() + at, chunk.constData(), size_t(chunk.size())) != 0)
            return false;
        at += chunk.size();
    }
    return at == text.size();
}

struct Written {
    std::atomic<qint64> bytes{0};
    std::atomic<qint64> shown{0};
    std::atomic<long> chunks{0};
    std::atomic<long> splitPairs{0};
    std::atomic<bool> done{false};
    std::atomic<bool> failed{false};
};

// Writes the stream for `seconds` at `rate` bytes per second, as whole
// chunks, never ahead of the schedule.
void WriteStream(const PtyPair &pty, double seconds, double rate, Written &written)
{
    StreamSource source;
    bool endedWithCr = false;
    QElapsedTimer clock;
    clock.start();
    while (clock.nsecsElapsed() < qint64(seconds * 1e9)) {
        const double due = double(written.bytes) / rate;
        const double now = double(clock.nsecsElapsed()) / 1e9;
        if (due > now) {
            std::this_thread::sleep_for(std::chrono::microseconds(qint64((due - now) * 1e6)));
            continue;
        }
        const QByteArray chunk = source.next();
        if (!pty.writeAll({chunk.constData(), size_t(chunk.size())})) {
            written.failed = true;
            break;
        }
        written.bytes += chunk.size();
        written.shown += chunk.size() - chunk.count('\0');
        written.splitPairs += endedWithCr && chunk.startsWith('\n');
        endedWithCr = chunk.endsWith('\r');
        ++written.chunks;
    }
    written.done = true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const double seconds = argc > 1 ? std::atof(argv[1]) : 600;
    const double rate = (argc > 2 ? std::atof(argv[2]) : 1) * kMegabyte;
    if (seconds <= 0 || rate <= 0) {
        std::fprintf(stderr, "usage: soak_bench [seconds] [MB/s]\n");
        return 2;
    }

    // The kind of device is looked up in an empty tree, not in the machine's
    // own, and the lock is kept apart from the system's.
    QTemporaryDir sysfs;
    QTemporaryDir locks;
    PosixDeviceProvider devices(sysfs.path().toStdString(), locks.path().toStdString());
    ScopedDeviceProvider use(devices);
    PtyPair pty;
    std::unique_ptr<TForm_Morvik> form;
    try {
        form = ConnectedWindow(pty.slavePath());
    } catch (const std::runtime_error &failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
    ConsolePane *console = Find(*form, Controls::kConsole);
    const auto held = [console] { return console->textSize() - kFirstLine.size(); };

    std::printf("soak: %.0f s at %.2f MB/s through a pty into the main window (offscreen)\n", seconds, Megabytes(rate));
    const double residentAtStart = ResidentBytes();
    std::printf("resident memory at the start: %.1f MB\n", Megabytes(residentAtStart));
    std::fflush(stdout);

    long ticks = 0;
    QObject::connect(form->Timer1, &ReadinessTimer::timeout, [&ticks] { ++ticks; });
    QElapsedTimer clock;
    const double windowCpuBefore = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    const double processCpuBefore = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    clock.start();
    Written written;
    std::thread writer([&] { WriteStream(pty, seconds, rate, written); });

    QEventLoop loop;
    int minute = 0;
    QTimer everyMinute;
    QObject::connect(&everyMinute, &QTimer::timeout, [&] {
        const double resident = ResidentBytes();
        const qsizetype bytes = held();
        std::printf("minute %2d: resident %.1f MB, console %.1f MB, %.2f bytes of memory per byte held\n", ++minute,
                    Megabytes(resident), Megabytes(double(bytes)),
                    bytes > 0 ? (resident - residentAtStart) / double(bytes) : 0.0);
        std::fflush(stdout);
    });
    everyMinute.start(60000);
    // Once the writer is done, the console gets at most ten seconds to catch up.
    QElapsedTimer drain;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!written.done)
            return;
        if (!drain.isValid())
            drain.start();
        if (held() >= written.shown || drain.elapsed() > 10000)
            loop.quit();
    });
    watch.start(100);
    loop.exec();
    writer.join();
    QCoreApplication::processEvents();
    const double elapsed = double(clock.nsecsElapsed()) / 1e9;
    const double windowCpu = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - windowCpuBefore;
    const double processCpu = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processCpuBefore;
    const double residentAtEnd = ResidentBytes();
    const qsizetype shown = held();
    const bool exact = HoldsExactly(console->text(), written.chunks);
    form->Button2Click();

    std::printf("bytes sent:  %lld (%.1f MB, %.3f MB/s over %.1f s, %ld writes, %ld CR LF split between two)\n",
                (long long)written.bytes, Megabytes(double(written.bytes)), Megabytes(double(written.bytes)) / elapsed,
                elapsed, written.chunks.load(), written.splitPairs.load());
    std::printf("bytes shown: %lld (the stream minus its %lld zero bytes: %lld)\n", (long long)shown,
                (long long)(written.bytes - written.shown), (long long)written.shown.load());
    std::printf("exact: %s%s\n", exact ? "yes" : "NO", written.failed ? " (a write to the pty failed)" : "");
    std::printf("resident memory: start %.1f MB, end %.1f MB; %.2f bytes of memory per byte held\n",
                Megabytes(residentAtStart), Megabytes(residentAtEnd),
                shown > 0 ? (residentAtEnd - residentAtStart) / double(shown) : 0.0);
    std::printf("CPU: window thread %.1f %% of one core, whole process %.1f %%; %ld ticks (%.0f per s)\n",
                100 * windowCpu / elapsed, 100 * processCpu / elapsed, ticks, double(ticks) / elapsed);
    return exact ? 0 : 1;
}
