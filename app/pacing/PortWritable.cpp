/*
 * Tells a caller once that a port can take more bytes. wait stores a callback and arms a notifier
 * on the port's descriptor; the first activation disarms it and runs the callback, and cancel
 * drops both.
 */
#include "app/pacing/PortWritable.h"

#include "serial/CommReadiness.h"

std::unique_ptr<PortWritable> PortWritable::forPort(HANDLE port)
{
    CommReadiness readiness;
    if (!GetCommWriteReadiness(port, &readiness))
        return nullptr;
    return std::unique_ptr<PortWritable>(new PortWritable(readiness.descriptor, readiness.whenWritable));
}

PortWritable::PortWritable(int descriptor, bool whenWritable)
    : notifier_(descriptor, whenWritable ? QSocketNotifier::Write : QSocketNotifier::Read)
{
    notifier_.setEnabled(false);
    // Level-triggered: it would wake again and again while the port stays writable.
    QObject::connect(&notifier_, &QSocketNotifier::activated, [this] {
        notifier_.setEnabled(false);
        // The callback leaves woken_ before it runs, so one that calls wait again keeps its new
        // registration.
        std::function<void()> woken;
        woken.swap(woken_);
        if (woken)
            woken();
    });
}

void PortWritable::wait(std::function<void()> woken)
{
    woken_ = std::move(woken);
    notifier_.setEnabled(true);
}

void PortWritable::cancel()
{
    notifier_.setEnabled(false);
    woken_ = nullptr;
}
