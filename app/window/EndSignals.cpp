/*
 * Turns SIGTERM and SIGHUP into a Qt signal: the handler writes to a pipe, the notifier wakes the
 * event loop, and drain empties the pipe and emits received. The pipe and the earlier handlers are
 * file-wide, as a signal handler is given no object, so only one EndSignals may live at a time.
 */
#include "app/window/EndSignals.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::array<int, 2> kEndSignals{SIGTERM, SIGHUP};

int pipeEnds[2] = {-1, -1};
struct sigaction previous[kEndSignals.size()];

// All a handler may safely do: a write, with errno left as it found it.
void OnEndSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(pipeEnds[1], &byte, 1);
    errno = saved;
}

} // namespace

EndSignals::EndSignals(QObject *parent) : QObject(parent)
{
    // Non-blocking ends keep the handler from stalling on a full pipe and let drain's loop finish
    // on an empty one.
    if (pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    notifier_ = std::make_unique<QSocketNotifier>(pipeEnds[0], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &EndSignals::drain);
    struct sigaction action {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    // Calls the signal interrupts go on where they were.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kEndSignals.size(); ++i)
        sigaction(kEndSignals[i], &action, &previous[i]);
}

EndSignals::~EndSignals()
{
    if (!notifier_)
        return;
    // The old handlers return first, so no signal writes to a closed pipe.
    for (std::size_t i = 0; i < kEndSignals.size(); ++i)
        sigaction(kEndSignals[i], &previous[i], nullptr);
    notifier_.reset();
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
}

void EndSignals::drain()
{
    char bytes[16];
    // Several signals that arrive before this runs give a single received.
    while (read(pipeEnds[0], bytes, sizeof bytes) > 0) {
    }
    emit received();
}
