/*
 * Raises timeout() when a port's descriptor has input, using a socket notifier rather than
 * polling. start() begins afresh, restForAFrame() pauses for one frame, and stop() ends it.
 */
#include "app/ReadinessTimer.h"

#include "app/StreamFrame.h"
#include "serial/CommReadiness.h"

#include <QSocketNotifier>

ReadinessTimer::ReadinessTimer(QObject *parent) : QObject(parent)
{
    rest_.setSingleShot(true);
    rest_.setTimerType(Qt::PreciseTimer);
    connect(&rest_, &QTimer::timeout, this, [this] {
        if (notifier_ && listening_)
            notifier_->setEnabled(true);
    });
}

ReadinessTimer::~ReadinessTimer() = default;

void ReadinessTimer::start(HANDLE port)
{
    stop();
    active_ = true;
    CommReadiness readiness;
    // Without a descriptor the object stays active but is not listening, and timeout() is not
    // raised.
    if (!GetCommReadiness(port, &readiness))
        return;
    listening_ = true;
    notifier_ = std::make_unique<QSocketNotifier>(readiness.descriptor, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &ReadinessTimer::timeout);
}

void ReadinessTimer::stop()
{
    rest_.stop();
    notifier_.reset();
    active_ = false;
    listening_ = false;
}

void ReadinessTimer::restForAFrame()
{
    if (!notifier_ || !listening_)
        return;
    // The notifier keeps firing while input is unread, so it is silenced until rest_ runs out.
    notifier_->setEnabled(false);
    rest_.start(kStreamFrameMs);
}

void ReadinessTimer::stopListening()
{
    rest_.stop();
    listening_ = false;
    if (notifier_)
        notifier_->setEnabled(false);
}

bool ReadinessTimer::isListening() const
{
    return listening_;
}
