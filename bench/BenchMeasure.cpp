/*
 * Reads load, memory and CPU time from the system and reduces repeated timings to a median and a
 * worst case.
 */
#include "BenchMeasure.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <unistd.h>

double LoadAverage()
{
    std::ifstream loadavg("/proc/loadavg");
    // Stays -1 when the file cannot be opened.
    double load = -1;
    loadavg >> load;
    return load;
}

double ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    // Both figures are in pages: 1000 resident pages of 4096 bytes make 4096000 bytes.
    statm >> size >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE));
}

double CpuSeconds(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

Cost MedianAndWorst(std::vector<double> milliseconds)
{
    // Taken before the vector is moved away; the list must not be empty.
    const double worst = *std::max_element(milliseconds.begin(), milliseconds.end());
    return {Median(std::move(milliseconds)), worst};
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    // With an even count this is the upper of the two middle values: index 2 of 4.
    return values[values.size() / 2];
}

void PrintCostAsItFills(const std::function<Cost(qsizetype held)> &costAt)
{
    constexpr qsizetype kMegabyte = 1024 * 1024;
    double atZero = 0;
    for (const qsizetype megabytes : {0, 1, 10, 100}) {
        const Cost cost = costAt(megabytes * kMegabyte);
        // Zero comes first in the list, so the divisor is set before its first use.
        if (megabytes == 0)
            atZero = cost.median;
        std::printf("    holding %3lld MB: %7.3f ms (%.3f ms), %.2fx the median at 0 MB\n", (long long)megabytes,
                    cost.median, cost.worst, cost.median / atZero);
    }
}
