#include "testing/PtyPair.h"

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <unistd.h>

PtyPair::PtyPair() : master_(posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK))
{
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0 || !ptsname(master_))
        throw std::runtime_error("no pseudo-terminal");
    slavePath_ = ptsname(master_);
}

PtyPair::~PtyPair()
{
    close(master_);
}

termios2 PtyPair::slaveSettings() const
{
    termios2 t{};
    if (ioctl(master_, TCGETS2, &t) != 0)
        throw std::runtime_error("cannot read the slave's settings");
    return t;
}

void PtyPair::send(const std::string &bytes) const
{
    if (write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        throw std::runtime_error("short write to the pseudo-terminal");
}

std::string PtyPair::receive(std::size_t count) const
{
    std::string received;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (received.size() < count && std::chrono::steady_clock::now() < deadline) {
        pollfd p{master_, POLLIN, 0};
        if (poll(&p, 1, 10) <= 0)
            continue;
        char buffer[256];
        const ssize_t n = read(master_, buffer, sizeof buffer);
        if (n > 0)
            received.append(buffer, static_cast<std::size_t>(n));
    }
    return received;
}
