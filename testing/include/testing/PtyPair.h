#pragma once
// A pseudo-terminal for tests and benchmarks: the test holds the master side,
// its far end, and the code under test opens the slave, its near end, by path.
#include <asm/termbits.h>

#include <cstddef>
#include <string>
#include <string_view>

class PtyPair {
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair &) = delete;
    PtyPair &operator=(const PtyPair &) = delete;

    const std::string &slavePath() const { return slavePath_; }
    // The slave's settings as the kernel holds them.
    termios2 slaveSettings() const;

    void send(const std::string &bytes) const;
    // Writes what the pty takes now; returns how many bytes that was.
    std::size_t offer(std::string_view bytes) const;
    // Writes all of bytes, waiting while the slave's input queue is full, as a
    // line held back by its device would; false once a write fails.
    bool writeAll(std::string_view bytes) const;
    // The far end's descriptor, for a program run there (see FarEndProgram).
    int farEnd() const { return master_; }
    // Closes the far end, as a device that goes away; no call above may run after.
    void closeFarEnd();

    // The next `count` bytes the slave sends, waiting for them; fewer only if
    // they do not come within a guard of half a minute.
    std::string receive(std::size_t count) const;
    // What the slave has sent that the far end can read now, without waiting.
    std::string receiveWaiting() const;
    // What the slave sends up to and with `last`, waiting for it as receive does.
    std::string receiveThrough(char last) const;

    // Opens the slave here too, read-only, to count what waits there for the
    // next read; call it before anything opens the slave exclusively.
    bool holdSlave();
    std::size_t waitingAtSlave() const;

private:
    int master_;
    int heldSlave_ = -1;
    std::string slavePath_;
};
