/*
 * Holds the master of a pseudo-terminal, acting as the far end of a line whose slave is opened by
 * path. The master is non-blocking, so an operation either takes what is possible at once or waits
 * with poll: receive and receiveThrough give up at a deadline, while writeAll waits for as long as
 * it takes. The slave can also be held open here, to count the bytes waiting on it.
 */
#include "testing/PtyPair.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// One write never asks for more than this, however much is left.
constexpr std::size_t kLargestWrite = 1024 * 1024;

// Only a guard for a test that fails: what is awaited comes long before,
// however loaded or slowed the run.
constexpr auto kGuard = std::chrono::seconds(30);

// Waits until fd has bytes to read; false once the deadline has passed.
bool ReadableBefore(int fd, std::chrono::steady_clock::time_point deadline)
{
    for (;;) {
        // Worked out anew on each turn, so a poll cut short by a signal waits only for the
        // remainder. Less than a whole millisecond left rounds to 0 and counts as passed.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd p{fd, POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(left.count()));
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return false;
    }
}

} // namespace

PtyPair::PtyPair() : master_(posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK))
{
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0 || !ptsname(master_)) {
        // A constructor that throws gets no destructor call, so the master is closed here.
        if (master_ >= 0)
            close(master_);
        throw std::runtime_error("no pseudo-terminal");
    }
    slavePath_ = ptsname(master_);
}

PtyPair::~PtyPair()
{
    if (heldSlave_ >= 0)
        close(heldSlave_);
    if (master_ >= 0)
        close(master_);
}

termios2 PtyPair::slaveSettings() const
{
    termios2 t{};
    // On Linux this request on a pty master reports the slave's settings, so no slave descriptor
    // is needed.
    if (ioctl(master_, TCGETS2, &t) != 0)
        throw std::runtime_error("cannot read the slave's settings");
    return t;
}

void PtyPair::send(const std::string &bytes) const
{
    if (offer(bytes) != bytes.size())
        throw std::runtime_error("short write to the pseudo-terminal");
}

std::size_t PtyPair::offer(std::string_view bytes) const
{
    // May take only part of the bytes; a full queue and any other failure both come back as 0
    // taken.
    const ssize_t n = write(master_, bytes.data(), bytes.size());
    return n < 0 ? 0 : std::size_t(n);
}

bool PtyPair::writeAll(std::string_view bytes) const
{
    while (!bytes.empty()) {
        const ssize_t n = write(master_, bytes.data(), std::min(bytes.size(), kLargestWrite));
        if (n < 0 && errno == EINTR)
            continue;
        // The queue is full: sleep until the slave's reader makes room, then try the same bytes
        // again.
        if (n < 0 && errno == EAGAIN) {
            pollfd p{master_, POLLOUT, 0};
            if (poll(&p, 1, -1) < 0 && errno != EINTR)
                return false;
            continue;
        }
        if (n <= 0)
            return false;
        bytes.remove_prefix(std::size_t(n));
    }
    return true;
}

void PtyPair::closeFarEnd()
{
    close(master_);
    // Keeps the destructor from closing a descriptor number that may by then belong to something
    // else.
    master_ = -1;
}

std::string PtyPair::receive(std::size_t count) const
{
    std::string received;
    const auto deadline = std::chrono::steady_clock::now() + kGuard;
    while (received.size() < count && ReadableBefore(master_, deadline)) {
        char buffer[256];
        // Asks for no more than is missing, so bytes beyond count stay queued for the next call. A
        // read that fails is tried again until the deadline, after which the result is shorter
        // than count.
        const ssize_t n = read(master_, buffer, std::min(sizeof buffer, count - received.size()));
        if (n > 0)
            received.append(buffer, static_cast<std::size_t>(n));
    }
    return received;
}

std::string PtyPair::receiveWaiting() const
{
    std::string received;
    char buffer[4096];
    ssize_t n;
    // Ends at the first read that brings nothing, which on this non-blocking master includes an
    // empty queue, so it does not wait.
    while ((n = read(master_, buffer, sizeof buffer)) > 0)
        received.append(buffer, static_cast<std::size_t>(n));
    return received;
}

std::string PtyPair::receiveThrough(char last) const
{
    std::string received;
    const auto deadline = std::chrono::steady_clock::now() + kGuard;
    // Reads single bytes so that whatever follows last stays in the queue. At the deadline the
    // result may lack last.
    while ((received.empty() || received.back() != last) && ReadableBefore(master_, deadline)) {
        char byte;
        if (read(master_, &byte, 1) == 1)
            received += byte;
    }
    return received;
}

bool PtyPair::holdSlave()
{
    // Opened once and reused by later calls; O_NOCTTY keeps it from becoming the controlling
    // terminal.
    if (heldSlave_ < 0)
        heldSlave_ = open(slavePath_.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    return heldSlave_ >= 0;
}

std::size_t PtyPair::waitingAtSlave() const
{
    int count = 0;
    // Needs holdSlave to have succeeded; without it the request fails and the count stays 0.
    ioctl(heldSlave_, FIONREAD, &count);
    return std::size_t(count);
}
