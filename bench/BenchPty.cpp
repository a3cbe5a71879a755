/*
 * Opens the master side of a pseudo-terminal, publishes the other side's path and pushes bytes in
 * with blocking writes.
 */
#include "BenchPty.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace {

// One write never asks for more than this, however much is left.
constexpr qsizetype kLargestWrite = 1024 * 1024;

} // namespace

Pty::Pty() : master_(posix_openpt(O_RDWR | O_NOCTTY))
{
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0 || !ptsname(master_))
        throw std::runtime_error("no pseudo-terminal");
    // Copied at once, because ptsname may reuse its buffer on the next call.
    nearPath_ = ptsname(master_);
}

Pty::~Pty()
{
    close(master_);
}

bool Pty::writeAll(const QByteArray &bytes) const
{
    const char *at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = write(master_, at, size_t(std::min(left, kLargestWrite)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        // A write may take only part: of 1500000 bytes, a full first write leaves 451424.
        at += n;
        left -= n;
    }
    return true;
}
