#pragma once

#include <QByteArray>

#include <string>

// A pseudo-terminal whose far end blocks its writer while the near end's
// input queue is full, as a line held back by its device would.
class Pty {
public:
    Pty();
    ~Pty();
    Pty(const Pty &) = delete;
    Pty &operator=(const Pty &) = delete;

    const std::string &nearPath() const { return nearPath_; }

    // Writes all of bytes into the far end, as fast as the pty takes them;
    // false once a write fails.
    bool writeAll(const QByteArray &bytes) const;

private:
    int master_;
    std::string nearPath_;
};
