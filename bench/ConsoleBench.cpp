// The console pane alone, shown offscreen at its designed size: throughput of
// appends with a paint after each, the cost of one append as the pane fills,
// and the memory it holds per byte.
#include "ConsolePane.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <unistd.h>
#include <vector>

namespace {

constexpr qsizetype kChunk = 65535;
constexpr qsizetype kMegabyte = 1024 * 1024;
constexpr qsizetype kTotal = 100 * kMegabyte;

// Byte i of an endless stream of 78-character lines ending in CR LF.
char lineByte(qsizetype i)
{
    const qsizetype column = i % 80;
    if (column == 78)
        return '\r';
    if (column == 79)
        return '\n';
    return static_cast<char>(column % 10 == 9 ? ' ' : 'A' + (i / 80 + column) % 26);
}

// Byte i of an endless stream of printable bytes, Latin and Cyrillic, no line break.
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

void paint()
{
    QCoreApplication::processEvents();
}

bool holds(const ConsolePane &pane, char (*byteAt)(qsizetype), qsizetype count)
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
void throughput(ConsolePane &pane, const char *name, char (*byteAt)(qsizetype))
{
    pane.clear();
    paint();
    const double residentBefore = residentBytes();
    const QByteArray chunk = streamBytes(byteAt, 0, kChunk);
    std::vector<QByteArray> chunks;
    for (qsizetype at = 0; at < kTotal; at += kChunk)
        chunks.push_back(streamBytes(byteAt, at, std::min(kChunk, kTotal - at)));
    const double residentWithData = residentBytes();

    QElapsedTimer timer;
    timer.start();
    for (const QByteArray &bytes : chunks) {
        pane.appendReceived(bytes);
        paint();
    }
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    const double held = residentBytes() - residentWithData;
    chunks.clear();

    std::printf("%-34s %8.1f MB/s  (%.2f s), end in view: %s, exact: %s\n", name, double(kTotal) / kMegabyte / seconds,
                seconds, pane.isEndVisible() ? "yes" : "no", holds(pane, byteAt, kTotal) ? "yes" : "no");
    std::printf("%-34s %8.2f bytes per byte held (resident %.0f MB before the text)\n", "  memory",
                held / double(kTotal), residentBefore / kMegabyte);
}

struct Cost {
    double median;
    double worst;
};

// The cost of one 64 KB append and its paint with the pane holding `held`
// bytes, reached by appending as the console grows in use; the median and the
// worst of 15 appends in a row (from an empty pane each time for 0 MB).
Cost appendCost(ConsolePane &pane, qsizetype held)
{
    pane.clear();
    for (qsizetype at = 0; at < held; at += kChunk)
        pane.appendReceived(streamBytes(lineByte, at, std::min(kChunk, held - at)));
    paint();
    std::vector<double> costs;
    for (int run = 0; run < 15; ++run) {
        if (held == 0)
            pane.clear();
        const QByteArray chunk = streamBytes(lineByte, pane.text().size(), kChunk);
        paint();
        QElapsedTimer timer;
        timer.start();
        pane.appendReceived(chunk);
        paint();
        costs.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(costs.begin(), costs.end());
    return {costs[costs.size() / 2], costs.back()};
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
    paint();

    std::printf("Console pane at 354x326, 100 MB in reads of %lld bytes, a paint after each\n", (long long)kChunk);
    throughput(pane, "(a) 78-character lines, CR LF", lineByte);
    throughput(pane, "(b) printable bytes, no line break", printableByte);

    std::printf("(c) one 64 KB append and its paint, median (worst) of 15:\n");
    double atZero = 0;
    for (const qsizetype megabytes : {0, 1, 10, 100}) {
        const Cost cost = appendCost(pane, megabytes * kMegabyte);
        if (megabytes == 0)
            atZero = cost.median;
        std::printf("    holding %3lld MB: %7.3f ms (%.3f ms), %.2fx the median at 0 MB\n", (long long)megabytes,
                    cost.median, cost.worst, cost.median / atZero);
    }
    return 0;
}
