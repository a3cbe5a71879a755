#include "app/window/ReadinessTimer.h"

#include "app/pacing/StreamFrame.h"
#include "app/pacing/SystemFrameClock.h"
#include "serial/Comm.h"
#include "serial/CommReadiness.h"
#include "terminal/pacing/FramePacer.h"

#include <QSocketNotifier>

namespace {
// What one read of a Linux tty hands over at most.
constexpr DWORD kTrickleBytes = 4096;
} // namespace

ReadinessTimer::ReadinessTimer(QObject *parent) : QObject(parent)
{
    useFrameClock(std::make_shared<SystemFrameClock>());
}

ReadinessTimer::~ReadinessTimer() = default;

void ReadinessTimer::useFrameClock(std::shared_ptr<FrameClock> clock)
{
    rest_ = std::make_unique<FramePacer>(std::move(clock), kStreamFrameMs, [this] {
        if (notifier_ && listening_)
            notifier_->setEnabled(true);
    });
}

void ReadinessTimer::start(HANDLE port)
{
    stop();
    active_ = true;
    port_ = port;
    CommReadiness readiness;
    if (!GetCommReadiness(port, &readiness))
        return;
    listening_ = true;
    notifier_ = std::make_unique<QSocketNotifier>(readiness.descriptor, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &ReadinessTimer::timeout);
}

void ReadinessTimer::letGo()
{
    stopListening();
    notifier_.reset();
    port_ = nullptr;
}

void ReadinessTimer::stop()
{
    rest_->cancel();
    notifier_.reset();
    port_ = nullptr;
    active_ = false;
    listening_ = false;
}

// A trickle (less than one driver buffer a tick) is taken a frame's worth at a
// time; a flood is taken as fast as it comes, as a pause would hold back a
// writer that the driver's queue already holds back. A hung-up port stays
// readable with nothing to read, so a tick that finds it so ends the listening
// until the next stop, the window staying connected as before.
void ReadinessTimer::afterRead(DWORD count)
{
    if (count > 0 && count < kTrickleBytes)
        restForAFrame();
    BOOL hungUp = FALSE;
    if (count == 0 && GetCommHangUp(port_, &hungUp) && hungUp) {
        stopListening();
        emit hangUpFound();
    }
}

// While bytes stream in, the tick then takes a frame's worth at a time, at the
// pace the console paints, instead of waking for every piece the driver hands over.
void ReadinessTimer::restForAFrame()
{
    if (!notifier_ || !listening_)
        return;
    notifier_->setEnabled(false);
    rest_->requestAfterFrame();
}

void ReadinessTimer::stopListening()
{
    rest_->cancel();
    listening_ = false;
    if (notifier_)
        notifier_->setEnabled(false);
}
