/*
 * Keeps one byte in a pipe while signalled and none otherwise, so that polling the read end, which
 * describe hands out, tells the state.
 */
#include "testing/ReadinessSignal.h"

#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <unistd.h>

ReadinessSignal::ReadinessSignal()
{
    if (pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error("no pipe for the fake device's readiness");
}

ReadinessSignal::~ReadinessSignal()
{
    close(pipe_[0]);
    close(pipe_[1]);
}

void ReadinessSignal::set(bool signalled)
{
    if (signalled == signalled_)
        return;
    char byte = 0;
    // An unchanged state has returned above, so the pipe never holds more than one byte;
    // signalled_ changes only if the byte moved.
    const ssize_t moved = signalled ? write(pipe_[1], &byte, 1) : read(pipe_[0], &byte, 1);
    signalled_ = moved == 1 ? signalled : signalled_;
}

void ReadinessSignal::describe(CommReadiness &readiness) const
{
    readiness.descriptor = pipe_[0];
}

bool ReadinessSignalled(const CommReadiness &readiness)
{
    pollfd p{readiness.descriptor, short(readiness.whenWritable ? POLLOUT : POLLIN), 0};
    // A zero timeout only looks; an error or hang-up alone, which poll reports unasked, does not
    // count.
    return poll(&p, 1, 0) == 1 && (p.revents & p.events) != 0;
}
