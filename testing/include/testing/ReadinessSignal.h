#pragma once
#include "serial/CommReadiness.h"

// What a fake device hands out as its readiness: on POSIX a pipe that holds
// one byte while signalled, on Windows a manual-reset event.
class ReadinessSignal {
public:
    ReadinessSignal();
    ~ReadinessSignal();
    ReadinessSignal(const ReadinessSignal &) = delete;
    ReadinessSignal &operator=(const ReadinessSignal &) = delete;

    void set(bool signalled);
    void describe(CommReadiness &readiness) const;

private:
#ifdef _WIN32
    HANDLE event_;
#else
    int pipe_[2] = {-1, -1};
#endif
    bool signalled_ = false;
};

// Whether what a device handed out as its readiness, to read or to write, is signalled now.
bool ReadinessSignalled(const CommReadiness &readiness);
