#pragma once
#include "platform/WinTypes.h"

#include <QObject>

#include <memory>

class FrameClock;
class FramePacer;
class QSocketNotifier;

// Timer1, the receive tick. Connect arms it for the open port and Disconnect
// disarms it, as it did the 1 ms poll it replaces; but it ticks only when the
// port has bytes waiting, so a quiet port costs nothing.
class ReadinessTimer : public QObject {
    Q_OBJECT
public:
    explicit ReadinessTimer(QObject *parent = nullptr);
    ~ReadinessTimer() override;

    // The clock its rests are timed by; the event loop's until another is given.
    void useFrameClock(std::shared_ptr<FrameClock> clock);

    void start(HANDLE port);
    void stop();
    // Lets go of a hung-up port that is about to be closed, staying armed
    // until the next start or stop.
    void letGo();
    // Armed, whether or not it is still listening.
    bool isActive() const { return active_; }
    bool isListening() const { return listening_; }

    // What a tick that read count bytes means for the next: a trickle rests
    // for a frame, and a port found hung up is no longer listened to.
    void afterRead(DWORD count);

signals:
    void timeout();
    // The port was found hung up, and is no longer listened to.
    void hangUpFound();

private:
    void restForAFrame();
    void stopListening();

    HANDLE port_ = nullptr;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::unique_ptr<FramePacer> rest_;
    bool active_ = false;
    bool listening_ = false;
};
