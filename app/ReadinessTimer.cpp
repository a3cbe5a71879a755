#include "app/ReadinessTimer.h"

#include "serial/CommReadiness.h"

#include <QSocketNotifier>

ReadinessTimer::ReadinessTimer(QObject *parent) : QObject(parent) {}

ReadinessTimer::~ReadinessTimer() = default;

void ReadinessTimer::start(HANDLE port)
{
    stop();
    active_ = true;
    CommReadiness readiness;
    if (!GetCommReadiness(port, &readiness))
        return;
    notifier_ = std::make_unique<QSocketNotifier>(readiness.descriptor, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &ReadinessTimer::timeout);
}

void ReadinessTimer::stop()
{
    notifier_.reset();
    active_ = false;
}

void ReadinessTimer::stopListening()
{
    if (notifier_)
        notifier_->setEnabled(false);
}

bool ReadinessTimer::isListening() const
{
    return notifier_ && notifier_->isEnabled();
}
