// The main window, shown offscreen and connected to a pseudo-terminal whose
// far end a writer thread drives: receive throughput, the cost of one tick as
// the console fills, the CPU an idle connection takes and the memory the
// console holds per byte.
#include "BenchMeasure.h"
#include "BenchStream.h"
#include "app/ConsolePane.h"
#include "testing/FakeDeviceProvider.h"
#include "testing/PtyPair.h"
#include "testing/WindowUnderTest.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

constexpr qsizetype kMegabyte = 1024 * 1024;
constexpr qsizetype kTotal = 100 * kMegabyte;
constexpr qsizetype kTick = 65535;

// 100 MB pushed into the pty by a writer thread while the window's own poll
// takes it; timed from the first byte written until the console holds all
// and has painted. Prints MB/s, the ticks, whether the console holds exactly
// the first line and what was sent, and the memory it holds per byte.
void throughput(const char *name, char (*byteAt)(qsizetype))
{
    const QByteArray sent = streamBytes(byteAt, 0, kTotal);
    PtyPair pty;
    auto form = ConnectedWindow(pty.slavePath());
    ConsolePane *console = ConsoleOf(*form);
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
        if (!pty.writeAll({sent.constData(), size_t(sent.size())}))
            throw std::runtime_error("pty write failed");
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

// One tick carrying 65,535 bytes, with its paint, the console already
// holding `held` bytes; median and worst of 15 ticks in a row. The fake
// device hands a whole tick's worth to one read, which a pty never does.
Cost tickCost(qsizetype held)
{
    FakeDeviceProvider fake;
    ScopedDeviceProvider use(fake);
    FakeDevice &port = fake.device("COM1");
    auto form = ConnectedWindow("COM1");
    form->Timer1->stop();
    ConsolePane *console = ConsoleOf(*form);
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
    return medianAndWorst(costs);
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
        const double cpuBefore = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        clock.start();
        loop.exec();
        const double elapsed = double(clock.nsecsElapsed()) / 1e9;
        const double cpu = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpuBefore;
        std::printf("%.2f %% of one core, %.0f ticks per s\n", 100 * cpu / elapsed, double(ticks) / elapsed);
    };
    PtyPair pty;
    auto form = ConnectedWindow(pty.slavePath());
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
        printCostAsItFills(tickCost);
    }
    if (wanted("idle"))
        idle(10);
    return 0;
}
