#pragma once
// What the window figures watch: the machine's load, the window thread's
// sleeps and wakes, the pane's paints, and the event loop run until a thing
// holds; and the console's busiest way of showing.
#include "terminal/options/ConsoleOptions.h"

#include <QElapsedTimer>
#include <QObject>

#include <atomic>
#include <functional>

class QWidget;

// Prints the machine's load at the end of a figure's line.
void PrintLoad();

// Sleeps and wakes of this thread so far: each wait of the event loop that
// ends is one.
long VoluntarySwitches();

// Tells when the widget next paints.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget *widget);
    std::atomic<qint64> lastPaint{-1};
    long count = 0;
    QElapsedTimer clock;
    bool eventFilter(QObject *, QEvent *event) override;
};

// Runs the event loop, sleeping while it has nothing to do, until done()
// holds after an event or the time is up.
void RunUntil(const std::function<bool()> &done, int milliseconds);

// The hex view with its stamps: the most the console draws per byte.
ConsoleOptions HexWithStamps();

// CPU of the whole process and the wake-ups of the window thread while the
// event loop runs for that long.
void PrintShare(const char *name, int seconds);
