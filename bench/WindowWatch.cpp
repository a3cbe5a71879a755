/*
 * Measures a window from its own thread while running the event loop for a bounded time. Paints
 * are seen through an event filter; wake-ups and CPU are differences between two readings. The
 * load closes a line that the figure before it left open.
 */
#include "WindowWatch.h"

#include "BenchMeasure.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <fstream>
#include <string>

void PrintLoad()
{
    std::printf("  [load %.2f]\n", LoadAverage());
    std::fflush(stdout);
}

// Counts the calling thread alone, so both readings of a difference must come from one thread; 0
// if the line isn't found.
long VoluntarySwitches()
{
    std::ifstream status("/proc/thread-self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
            return std::stol(line.substr(line.find(':') + 1));
    return 0;
}

PaintWatch::PaintWatch(QWidget *widget)
{
    widget->installEventFilter(this);
}

bool PaintWatch::eventFilter(QObject *, QEvent *event)
{
    if (event->type() != QEvent::Paint)
        return false;
    ++count;
    // Stamped before the widget handles the event; until the clock is started, paints are only
    // counted.
    if (clock.isValid())
        lastPaint = clock.nsecsElapsed();
    return false;
}

void RunUntil(const std::function<bool()> &done, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    // Wakes the blocking wait below at the deadline, even if no other event comes.
    QTimer limit;
    limit.setSingleShot(true);
    limit.start(milliseconds);
    while (!done() && clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

ConsoleOptions HexWithStamps()
{
    ConsoleOptions options;
    options.view = ConsoleView::Hex;
    options.timestamps = true;
    return options;
}

void PrintShare(const char *name, int seconds)
{
    const long switchesBefore = VoluntarySwitches();
    const double cpuBefore = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    QElapsedTimer clock;
    clock.start();
    RunUntil([] { return false; }, seconds * 1000);
    const double elapsed = double(clock.nsecsElapsed()) / 1e9;
    // Covers every thread of the process: 0.3 s over 30 s prints as 1.000 %.
    const double cpu = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpuBefore;
    std::printf("%-36s %.3f %% of one core, %.1f wake-ups per s", name, 100 * cpu / elapsed,
                double(VoluntarySwitches() - switchesBefore) / elapsed);
    PrintLoad();
}
