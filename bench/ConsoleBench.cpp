// The console pane alone, shown offscreen at its designed size: throughput of
// appends with a paint after each, the cost of one append as the pane fills,
// the memory it holds per byte, and its resident memory up to 1000 MB held.
#include "BenchMeasure.h"
#include "BenchStream.h"
#include "app/console/ConsolePane.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <vector>

namespace {

constexpr qsizetype kChunk = 65535;
constexpr qsizetype kMegabyte = 1024 * 1024;
constexpr qsizetype kTotal = 100 * kMegabyte;

void Paint()
{
    QCoreApplication::processEvents();
}

bool Holds(const ConsolePane &pane, char (*byteAt)(qsizetype), qsizetype count)
{
    const QByteArray text = pane.text();
    if (text.size() != count)
        return false;
    for (qsizetype i = 0; i < count; ++i)
        if (text[i] != byteAt(i))
            return false;
    return true;
}

// Appends 100 MB in reads of 64 KB with a paint after each; prints MB/s and
// the memory held per byte.
void Throughput(ConsolePane &pane, const char *name, char (*byteAt)(qsizetype))
{
    pane.clear();
    Paint();
    const double residentBefore = ResidentBytes();
    std::vector<QByteArray> chunks;
    for (qsizetype at = 0; at < kTotal; at += kChunk)
        chunks.push_back(StreamBytes(byteAt, at, std::min(kChunk, kTotal - at)));
    const double residentWithData = ResidentBytes();

    QElapsedTimer timer;
    timer.start();
    for (const QByteArray &bytes : chunks) {
        pane.appendReceived(bytes);
        Paint();
    }
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    const double held = ResidentBytes() - residentWithData;
    chunks.clear();

    std::printf("%-34s %8.1f MB/s  (%.2f s), end in view: %s, exact: %s\n", name, double(kTotal) / kMegabyte / seconds,
                seconds, pane.isEndVisible() ? "yes" : "no", Holds(pane, byteAt, kTotal) ? "yes" : "no");
    std::printf("%-34s %8.2f bytes per byte held (resident %.0f MB before the text)\n", "  memory",
                held / double(kTotal), residentBefore / kMegabyte);
}

// The cost of one 64 KB append and its paint with the pane holding `held`
// bytes, reached by appending as the console grows in use; the median and the
// worst of 15 appends in a row (from an empty pane each time for 0 MB).
Cost AppendCost(ConsolePane &pane, qsizetype held)
{
    pane.clear();
    for (qsizetype at = 0; at < held; at += kChunk)
        pane.appendReceived(StreamBytes(LineByte, at, std::min(kChunk, held - at)));
    Paint();
    std::vector<double> costs;
    for (int run = 0; run < 15; ++run) {
        if (held == 0)
            pane.clear();
        const QByteArray chunk = StreamBytes(LineByte, pane.textSize(), kChunk);
        Paint();
        QElapsedTimer timer;
        timer.start();
        pane.appendReceived(chunk);
        Paint();
        costs.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return MedianAndWorst(costs);
}

// Resident memory with the pane holding 0, 100, 500 and 1000 MB of lines,
// appended in reads of 64 KB with a paint after each megabyte: what the
// history costs in memory as it grows.
void ResidentAsItHolds(ConsolePane &pane)
{
    pane.clear();
    Paint();
    // What the figures before freed would otherwise count as the empty pane's.
    malloc_trim(0);
    const double atStart = ResidentBytes();
    qsizetype held = 0;
    for (const qsizetype mark : {0, 100, 500, 1000}) {
        while (held < mark * kMegabyte) {
            const qsizetype length = std::min(kChunk, mark * kMegabyte - held);
            pane.appendReceived(StreamBytes(LineByte, held, length));
            if ((held + length) / kMegabyte != held / kMegabyte)
                Paint();
            held += length;
        }
        Paint();
        const double resident = ResidentBytes();
        std::printf("  %5lld MB held: resident %7.1f MB, %+7.1f MB against the empty pane\n", (long long)mark,
                    resident / kMegabyte, (resident - atStart) / kMegabyte);
        std::fflush(stdout);
    }
    pane.clear();
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    ConsolePane pane;
    pane.setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    pane.resize(354, 326);
    pane.show();
    Paint();

    std::printf("Console pane at 354x326, 100 MB in reads of %lld bytes, a paint after each\n", (long long)kChunk);
    Throughput(pane, "(a) 78-character lines, CR LF", LineByte);
    Throughput(pane, "(b) printable bytes, no line break", PrintableByte);

    std::printf("(c) one 64 KB append and its paint, median (worst) of 15:\n");
    PrintCostAsItFills([&pane](qsizetype held) { return AppendCost(pane, held); });

    std::printf("(d) resident memory against bytes held, 78-character lines:\n");
    ResidentAsItHolds(pane);
    return 0;
}
