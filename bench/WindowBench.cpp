// The main window, connected to a pseudo-terminal whose far end a writer
// thread drives: receive throughput against a bare reader of the same pty,
// the cost of one tick as the console fills, the CPU an idle connection takes,
// the memory the console holds per byte, the latency of one byte, the CPU
// after the far end vanishes, under a device's pace and while waiting for a
// device to come back, and the hex view's cost against the text view's at the
// window's default size; throughput also with a raw log file. Offscreen unless
// QT_QPA_PLATFORM says otherwise (xcb under Xvfb for a real X server). Each
// figure is printed with the machine's load beside it. With the argument
// utf-8, each throughput figure is run again, right after, with the console
// reading UTF-8 (the same characters in UTF-8 for 1b).
#include "BenchMeasure.h"
#include "BenchStream.h"
#include "DeviceWaitFigure.h"
#include "ThroughputFigure.h"
#include "WindowWatch.h"
#include "app/console/ConsolePane.h"
#include "app/pacing/StreamFrame.h"
#include "testing/FakeDeviceProvider.h"
#include "testing/ProgramSettingsWindow.h"
#include "testing/PtyPair.h"
#include "testing/TempTree.h"
#include "testing/WindowUnderTest.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr qsizetype kMegabyte = 1024 * 1024;
constexpr qsizetype kTick = 65535;

// One tick carrying 65,535 bytes, until its paint has drawn it, the console
// already holding `held` bytes; median and worst of 15 ticks, two stream
// frames apart so that each paints at once. The fake device hands a whole
// tick's worth to one read, which a pty never does.
Cost TickCost(qsizetype held)
{
    FakeDeviceProvider fake;
    ScopedDeviceProvider use(fake);
    FakeDevice &port = fake.device("COM1");
    auto form = ConnectedWindow("COM1");
    form->Timer1->stop();
    ConsolePane *console = Find(*form, Controls::kConsole);
    for (qsizetype at = 0; at < held; at += kTick)
        console->appendReceived(StreamBytes(LineByte, at, std::min(kTick, held - at)));
    QCoreApplication::processEvents();

    PaintWatch paints(console->viewport());
    paints.clock.start();
    std::vector<double> costs;
    for (int run = 0; run < 15; ++run) {
        port.queueInput(StreamBytes(LineByte, held + run * kTick, kTick).toStdString());
        RunUntil([] { return false; }, 2 * kStreamFrameMs);
        const qint64 start = paints.clock.nsecsElapsed();
        form->Timer1Timer();
        RunUntil([&] { return paints.lastPaint >= start; }, 1000);
        costs.push_back(double(paints.lastPaint - start) / 1e6);
    }
    form->Button2Click();
    return MedianAndWorst(costs);
}

void Idle(int seconds)
{
    PtyPair pty;
    auto form = ConnectedWindow(pty.slavePath());
    PrintShare(("(3) connected and idle, " + std::to_string(seconds) + " s").c_str(), seconds);
    form->Button2Click();
    form.reset();

    // For scale: the floor that the status poll's 20 wake-ups a second set.
    QTimer bare;
    bare.setInterval(50);
    bare.start();
    PrintShare("    a bare 50 ms timer, same time", seconds);
}

// One byte written to an idle connected port at a time, 200 times: until it
// is in the pane's text and until the pane has painted it. Idle means quiet
// for longer than a stream frame.
void Latency()
{
    PtyPair pty;
    auto form = ConnectedWindow(pty.slavePath());
    ConsolePane *console = Find(*form, Controls::kConsole);
    PaintWatch paints(console->viewport());
    paints.clock.start();
    std::vector<double> inPane;
    std::vector<double> onScreen;
    for (int run = 0; run < 200; ++run) {
        RunUntil([] { return false; }, 2 * kStreamFrameMs);
        const qsizetype before = console->textSize();
        const qint64 written = paints.clock.nsecsElapsed();
        pty.writeAll("x");
        RunUntil([&] { return console->textSize() > before; }, 1000);
        inPane.push_back(double(paints.clock.nsecsElapsed() - written) / 1e6);
        RunUntil([&] { return paints.lastPaint >= written; }, 1000);
        onScreen.push_back(double(paints.lastPaint - written) / 1e6);
    }
    form->Button2Click();
    const Cost pane = MedianAndWorst(inPane);
    const Cost screen = MedianAndWorst(onScreen);
    std::printf(
        "(5) one byte to an idle port, median (worst) of 200: in the pane %.3f ms (%.3f), painted %.3f ms (%.3f)",
        pane.median, pane.worst, screen.median, screen.worst);
    PrintLoad();
}

// The far end goes while a stream flows: the CPU of the next 10 s.
void Vanished()
{
    auto pty = std::make_unique<PtyPair>();
    auto form = ConnectedWindow(pty->slavePath());
    ConsolePane *console = Find(*form, Controls::kConsole);
    const QByteArray sent = StreamBytes(LineByte, 0, 8 * kMegabyte);
    std::atomic<bool> stop{false};
    std::atomic<bool> gone{false};
    // The writer closes its end itself, between two writes: a close from
    // another thread would leave it blocked in a write.
    std::thread writer([&] {
        for (qsizetype at = 0; !stop && at < sent.size(); at += 4096)
            pty->writeAll({sent.constData() + at, std::size_t(std::min<qsizetype>(4096, sent.size() - at))});
        pty->closeFarEnd();
        gone = true;
    });
    RunUntil([&] { return console->textSize() > 2 * kMegabyte; }, 60000);
    stop = true;
    RunUntil([&] { return gone.load(); }, 10000);
    writer.join();
    RunUntil([] { return false; }, 100);
    PrintShare("(7) far end gone mid-stream, next 10 s", 10);
    std::printf("    still connected: %s, still listening: %s\n", form->Timer1->isActive() ? "yes" : "NO",
                form->Timer1->isListening() ? "YES" : "no");
    form->Button2Click();
}

// 80-byte CR LF lines written one at a time on a monotonic schedule, as a
// device at that speed prints them, to the window at its default size with
// the console showing them as view says; the process CPU less the writer's
// own, with the ticks, paints and wake-ups of the window thread per second.
// Returns the CPU's share, in per cent of one core.
double Paced(const char *name, int bytesPerSecond, int seconds, const ConsoleOptions &view = ConsoleOptions(),
             bool log = false)
{
    PtyPair pty;
    auto form = ConnectedWindow(pty.slavePath());
    ConsolePane *console = Find(*form, Controls::kConsole);
    TempTree folder;
    console->setOptions(view);
    if (log && !TurnLogOn(*form, QString::fromStdString(folder.path() + "/paced.log"), LogFormat::Raw))
        throw std::runtime_error("no program settings window");
    PaintWatch paints(console->viewport());
    long ticks = 0;
    QObject::connect(form->Timer1, &ReadinessTimer::timeout, [&] { ++ticks; });
    const qsizetype lines = qsizetype(bytesPerSecond) * seconds / 80;
    const QByteArray sent = StreamBytes(LineByte, 0, lines * 80);
    std::atomic<bool> done{false};
    std::atomic<double> writerCpu{0};
    const long switchesBefore = VoluntarySwitches();
    const long paintsBefore = paints.count;
    const double cpuBefore = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    QElapsedTimer clock;
    clock.start();
    std::thread writer([&] {
        timespec at{};
        clock_gettime(CLOCK_MONOTONIC, &at);
        const long step = long(1e9 * 80 / bytesPerSecond);
        for (qsizetype line = 0; line < lines; ++line) {
            pty.writeAll({sent.constData() + line * 80, 80});
            at.tv_nsec += step;
            at.tv_sec += at.tv_nsec / 1000000000;
            at.tv_nsec %= 1000000000;
            clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr);
        }
        writerCpu = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        done = true;
    });
    RunUntil([&] { return done.load(); }, (seconds + 30) * 1000);
    writer.join();
    RunUntil([&] { return console->textSize() >= kFirstLine.size() + sent.size(); }, 1000);
    RunUntil([] { return false; }, 50);
    const double elapsed = double(clock.nsecsElapsed()) / 1e9;
    const double cpu = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpuBefore - writerCpu;
    const double wakes = double(VoluntarySwitches() - switchesBefore) / elapsed;
    const bool exact = console->text() == kFirstLine + sent;
    std::printf("%-36s %.2f %% of one core, exact: %s, last line in view: %s", name, 100 * cpu / elapsed,
                exact ? "yes" : "NO", console->isEndVisible() ? "yes" : "NO");
    PrintLoad();
    std::printf("    per s: %.1f ticks, %.1f paints, %.1f wake-ups of the window thread\n", ticks / elapsed,
                (paints.count - paintsBefore) / elapsed, wakes);
    form->Button2Click();
    return 100 * cpu / elapsed;
}

// The hex view against the text view as a user has the window, at its
// default size: 80-byte lines at 115,200 baud, three runs of each in turn, so
// that a change in the machine's load falls on both alike.
void HexAgainstText(int seconds)
{
    ConsoleOptions hex;
    hex.view = ConsoleView::Hex;
    std::vector<double> text;
    std::vector<double> hexes;
    for (int run = 0; run < 3; ++run) {
        text.push_back(Paced("    text view", 11520, seconds));
        hexes.push_back(Paced("    hex view", 11520, seconds, hex));
    }
    std::printf("    hex against text, median of 3: %.2f %% against %.2f %% of one core, %.2fx\n", Median(hexes),
                Median(text), Median(hexes) / Median(text));
}

// The terminal view against the text view, as HexAgainstText.
void TerminalAgainstText(int seconds)
{
    ConsoleOptions terminal;
    terminal.view = ConsoleView::Terminal;
    std::vector<double> text;
    std::vector<double> terminals;
    for (int run = 0; run < 3; ++run) {
        text.push_back(Paced("    text view", 11520, seconds));
        terminals.push_back(Paced("    terminal view", 11520, seconds, terminal));
    }
    std::printf("    terminal against text, median of 3: %.2f %% against %.2f %% of one core, %.2fx\n",
                Median(terminals), Median(text), Median(terminals) / Median(text));
}

// Resident memory once the terminal view has received so much, written a
// megabyte at a time as fast as the pty takes it.
void TerminalMemory(qsizetype total)
{
    PtyPair pty;
    auto form = ConnectedWindow(pty.slavePath());
    ConsolePane *console = Find(*form, Controls::kConsole);
    ConsoleOptions terminal;
    terminal.view = ConsoleView::Terminal;
    console->setOptions(terminal);
    std::thread writer([&] {
        for (qsizetype at = 0; at < total; at += kMegabyte) {
            const QByteArray chunk = StreamBytes(LineByte, at, std::min(kMegabyte, total - at));
            pty.writeAll({chunk.constData(), std::size_t(chunk.size())});
        }
    });
    RunUntil([&] { return console->textSize() >= kFirstLine.size() + total; }, 600000);
    writer.join();
    RunUntil([] { return false; }, 200);
    std::printf("(10c) resident memory after %lld MB received in the terminal view: %.1f MB, all held: %s",
                (long long)(total / kMegabyte), ResidentBytes() / kMegabyte,
                console->textSize() >= kFirstLine.size() + total ? "yes" : "NO");
    PrintLoad();
    form->Button2Click();
}

} // namespace

// Arguments pick the figures: throughput, tick, idle, latency, vanish, paced, waiting, hex, terminal;
// all of them without any; utf-8 adds the throughput figures in UTF-8; flood is the terminal view's flood alone.
int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList picked = app.arguments().mid(1);
    const bool utf8 = picked.removeAll(QStringLiteral("utf-8")) > 0;
    const auto wanted = [&](const char *figure) { return picked.isEmpty() || picked.contains(figure); };
    std::printf("platform: %s\n", qPrintable(QGuiApplication::platformName()));

    if (wanted("throughput"))
        ThroughputFigures(utf8);
    if (wanted("tick")) {
        std::printf("(2) one tick carrying %lld bytes, with its paint, median (worst) of 15:", (long long)kTick);
        PrintLoad();
        PrintCostAsItFills(TickCost);
    }
    if (wanted("idle"))
        Idle(30);
    if (wanted("latency"))
        Latency();
    if (wanted("vanish"))
        Vanished();
    if (wanted("paced")) {
        std::printf("(8) 80-byte CR LF lines at a device's pace for 20 s\n");
        Paced("    115,200 baud (11,520 B/s)", 11520, 20);
        Paced("    921,600 baud (92,160 B/s)", 92160, 20);
        Paced("    115,200, hex, stamps, raw log", 11520, 20, HexWithStamps(), true);
    }
    if (wanted("hex")) {
        std::printf("(9) the hex view against the text view, at the window's default size, 115,200 baud, 20 s each\n");
        HexAgainstText(20);
    }
    if (picked.contains("flood") && !picked.contains("terminal"))
        TerminalThroughputFigure();
    if (wanted("terminal")) {
        TerminalThroughputFigure();
        std::printf("(10b) the terminal view against the text view, at the window's default size, 115,200 baud, 20 s "
                    "each\n");
        TerminalAgainstText(20);
        TerminalMemory(400 * kMegabyte);
    }
    if (wanted("waiting"))
        DeviceWaitFigure(30);
    return 0;
}
