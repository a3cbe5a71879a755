#pragma once
// A pseudo-terminal joined to a far end as a serial line joins two devices:
// what either end writes reaches the other a fixed delay later, as bytes on a
// wire do, where a pty hands them over at once. lrzsz's rx and rb purge their
// input just after each answer they send; with no delay the sender's next
// block can be there already and is purged with it, and the transfer stalls
// on retries.
//
// The far end is a socket, as socat's EXEC gives a program: on a pty the far
// end's lrzsz would wipe its last answer as it ends (a drain on a pty waits
// for nothing, and the flush after it empties what the other side has not
// read yet), and the transfer it ends would fail at our end.
#include <chrono>
#include <string>
#include <thread>

class DelayedLine {
public:
    explicit DelayedLine(std::chrono::microseconds delay);
    ~DelayedLine();
    DelayedLine(const DelayedLine &) = delete;
    DelayedLine &operator=(const DelayedLine &) = delete;

    // The near end's pty, which the code under test opens by path.
    const std::string &nearPath() const { return nearPath_; }
    // The far end's socket, for a program run there (see FarEndProgram).
    int farEnd() const { return farEnd_; }

private:
    void carry();

    std::chrono::microseconds delay_;
    int nearMaster_ = -1;
    // Held open so that the near master never reads a hang-up between opens.
    int nearSlave_ = -1;
    int farEnd_ = -1;
    // The line's own end of the far end's socket.
    int lineEnd_ = -1;
    int stop_[2] = {-1, -1};
    std::string nearPath_;
    std::thread carrier_;
};
