#pragma once

#include <QtGlobal>

#include <ctime>
#include <functional>
#include <vector>

// The machine's load over the last minute, as /proc/loadavg has it: figures
// taken while others run are only as good as this is low.
double LoadAverage();

// Resident memory of this process, in bytes.
double ResidentBytes();

// CPU time the clock has counted so far (CLOCK_PROCESS_CPUTIME_ID for the
// whole process, CLOCK_THREAD_CPUTIME_ID for the calling thread), in seconds.
double CpuSeconds(clockid_t clock);

struct Cost {
    double median;
    double worst;
};

// The median and the worst of timings in milliseconds.
Cost MedianAndWorst(std::vector<double> milliseconds);
double Median(std::vector<double> values);

// One line per size the console holds (0, 1, 10 and 100 MB): the cost
// costAt measures there and its median against the one at 0 MB, so growth
// with the held text shows at a glance.
void PrintCostAsItFills(const std::function<Cost(qsizetype held)> &costAt);
