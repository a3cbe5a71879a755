/*
 * Joins a pseudo-terminal to a socket pair and holds the bytes crossing between them back by a
 * fixed delay each way. The constructor opens the descriptors and starts one thread, in which
 * carry polls both ends, queues what it reads in a Direction and writes it on when due. The
 * destructor stops that thread through a pipe before it closes the rest.
 */
#include "testing/DelayedLine.h"

#include <cerrno>
#include <ctime>
#include <deque>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Past this much in flight one way, the line stops reading that way, so that
// a sender feels the far end's flow as it would without the line between.
constexpr std::size_t kMostInFlight = 64 * 1024;

// The bytes going one way, each read with the time it may arrive.
class Direction {
public:
    Direction(int from, int to) : from_(from), to_(to) {}

    // Checked before a read, so the bytes in flight may pass the limit by just under one buffer of
    // 4096.
    short readEvents() const { return inFlight_ < kMostInFlight ? POLLIN : 0; }
    short writeEvents(Clock::time_point now) const
    {
        // Asked for only when a chunk is due; otherwise a writable descriptor would end every wait
        // at once.
        return !chunks_.empty() && chunks_.front().due <= now ? POLLOUT : 0;
    }
    // When the next chunk arrives, or max() with none in flight.
    Clock::time_point nextDue() const { return chunks_.empty() ? Clock::time_point::max() : chunks_.front().due; }

    void take(Clock::time_point due)
    {
        char buffer[4096];
        const ssize_t n = read(from_, buffer, sizeof buffer);
        if (n <= 0)
            return;
        chunks_.push_back({due, std::string(buffer, std::size_t(n))});
        inFlight_ += std::size_t(n);
    }
    // Hands over what is due, as much as the other end takes now.
    void deliver(Clock::time_point now)
    {
        while (!chunks_.empty() && chunks_.front().due <= now) {
            std::string &bytes = chunks_.front().bytes;
            const ssize_t n = write(to_, bytes.data(), bytes.size());
            if (n <= 0)
                return;
            // A partial write keeps the rest at the front with its due time: 1000 taken of 4096
            // leave 3096, still ahead of later chunks.
            inFlight_ -= std::size_t(n);
            bytes.erase(0, std::size_t(n));
            if (bytes.empty())
                chunks_.pop_front();
        }
    }

private:
    struct Chunk {
        Clock::time_point due;
        std::string bytes;
    };
    int from_;
    int to_;
    // In order of due time, as each gets the same delay on a steady clock, so looking at the front
    // is enough.
    std::deque<Chunk> chunks_;
    std::size_t inFlight_ = 0;
};

} // namespace

DelayedLine::DelayedLine(std::chrono::microseconds delay) : delay_(delay)
{
    nearMaster_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (nearMaster_ < 0 || grantpt(nearMaster_) != 0 || unlockpt(nearMaster_) != 0 || !ptsname(nearMaster_))
        throw std::runtime_error("no pseudo-terminal");
    nearPath_ = ptsname(nearMaster_);
    // Never read here, but held open so that the master sees no hang-up while nobody else has the
    // terminal open.
    nearSlave_ = open(nearPath_.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
    int far[2];
    if (nearSlave_ < 0 || socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, far) != 0 || pipe2(stop_, O_CLOEXEC) != 0)
        throw std::runtime_error("no line");
    farEnd_ = far[0];
    lineEnd_ = far[1];
    // The carrying thread serves both ways, so a full socket must not block it. The far end stays
    // blocking.
    fcntl(lineEnd_, F_SETFL, fcntl(lineEnd_, F_GETFL) | O_NONBLOCK);
    carrier_ = std::thread([this] { carry(); });
}

DelayedLine::~DelayedLine()
{
    if (carrier_.joinable()) {
        // Closing the write end makes stop_[0] report a hang-up, which ends carry; the join must
        // come before its descriptors are closed.
        close(stop_[1]);
        carrier_.join();
    }
    for (const int fd : {stop_[0], farEnd_, lineEnd_, nearSlave_, nearMaster_})
        if (fd >= 0)
            close(fd);
}

void DelayedLine::carry()
{
    Direction out(nearMaster_, lineEnd_);
    Direction back(lineEnd_, nearMaster_);
    for (;;) {
        const Clock::time_point now = Clock::now();
        pollfd fds[] = {{stop_[0], POLLIN, 0},
                        {nearMaster_, short(out.readEvents() | back.writeEvents(now)), 0},
                        {lineEnd_, short(back.readEvents() | out.writeEvents(now)), 0}};
        const Clock::time_point due = std::min(out.nextDue(), back.nextDue());
        timespec wait{};
        if (due != Clock::time_point::max() && due > now) {
            const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(due - now).count();
            // 1,500,000,000 ns become 1 s and 500,000,000 ns. ppoll takes this finer wait where
            // poll counts whole milliseconds.
            wait = {time_t(left / 1000000000), long(left % 1000000000)};
        }
        if (ppoll(fds, 3, due == Clock::time_point::max() ? nullptr : &wait, nullptr) < 0 && errno != EINTR)
            return;
        if (fds[0].revents)
            return;
        // Read again because ppoll may have slept: the earlier time would shorten the delay of new
        // bytes and miss chunks that came due meanwhile.
        const Clock::time_point after = Clock::now();
        if (fds[1].revents & POLLIN)
            out.take(after + delay_);
        if (fds[2].revents & POLLIN)
            back.take(after + delay_);
        // Called whatever the events were, since a write that cannot proceed just leaves its chunk
        // queued. With no delay, bytes taken above go out in this same round.
        out.deliver(after);
        back.deliver(after);
    }
}
