#pragma once
// A pseudo-terminal for the device tests: the test holds the master side and
// opens the slave by its path through CreateFileA.
#include <asm/termbits.h>

#include <string>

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
    // Whatever the slave has sent, waiting until `count` bytes are there or a
    // second has passed.
    std::string receive(std::size_t count) const;

private:
    int master_;
    std::string slavePath_;
};
