#pragma once
// A file transfer program run as a child on the open port: its standard input
// and output are the port, its standard error tells its progress. The one who
// starts it must stop reading the port until it has ended. Nothing here waits:
// poll() takes what has happened, on a clock that can ring later.
//
// On POSIX the child gets a duplicate of the port's descriptor; a Windows
// build would hand it the port's handle as its standard handles instead.
#include "platform/WinTypes.h"
#include "terminal/pacing/FrameClock.h"
#include "terminal/send/TransferProgress.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ChildTransfer {
public:
    // How often the child's progress and end are looked at.
    static constexpr std::int64_t kPollMs = 50;
    // How long a child asked to end may take before it is killed.
    static constexpr std::int64_t kKillAfterMs = 2000;
    // How long a child that has said "Transfer complete" may linger, as one
    // waiting for a far end's last answer does, before it is ended a success.
    static constexpr std::int64_t kLingerMs = 2000;

    struct Events {
        // Once, at the end: ERROR_SUCCESS, ERROR_OPERATION_ABORTED after cancel,
        // or a code for a program that failed (ERROR_GEN_FAILURE) or could not start.
        std::function<void(DWORD code)> finished;
    };

    ChildTransfer(std::shared_ptr<FrameClock> clock, HANDLE port, Events events);
    ~ChildTransfer();
    ChildTransfer(const ChildTransfer &) = delete;
    ChildTransfer &operator=(const ChildTransfer &) = delete;

    // Starts argv (its program looked up on PATH) in folder; ERROR_SUCCESS, or
    // ERROR_FILE_NOT_FOUND when the program is not installed, or the code of
    // the failure. On failure nothing runs and finished is not called.
    DWORD start(const std::vector<std::string> &argv, const std::string &folder);
    // Ends the child and sends the protocols' cancel (eight CAN, then eight
    // backspaces to wipe them off a shell), leaving the port as it was.
    void cancel();
    bool isRunning() const { return pid_ > 0; }
    const TransferProgress &progress() const { return progress_; }

private:
    void poll();
    void readErrors();
    void ended(int status);

    std::shared_ptr<FrameClock> clock_;
    HANDLE port_;
    Events events_;
    std::unique_ptr<FrameClock::Alarm> alarm_;
    TransferProgress progress_;
    int pid_ = -1;
    int errors_ = -1;
    int portFd_ = -1;
    int portFlags_ = 0;
    bool cancelled_ = false;
    std::int64_t killAtMs_ = -1;
    bool complete_ = false;
    // The port's settings before the child changed them.
    std::vector<unsigned char> modes_;
};

// Whether program is found on PATH as an executable file.
bool ProgramOnPath(const std::string &program);
