#pragma once
#include "platform/WinTypes.h"

#include <QObject>
#include <QTimer>

#include <memory>

class QSocketNotifier;

// Timer1, the receive tick. Connect arms it for the open port and Disconnect
// disarms it, as it did the 1 ms poll it replaces; but it ticks only when the
// port has bytes waiting, so a quiet port costs nothing.
class ReadinessTimer : public QObject {
    Q_OBJECT
public:
    explicit ReadinessTimer(QObject *parent = nullptr);
    ~ReadinessTimer() override;

    void start(HANDLE port);
    void stop();
    // Armed, whether or not it is still listening.
    bool isActive() const { return active_; }
    // Stops listening for one stream frame. While bytes stream in, the tick
    // then takes a frame's worth at a time, at the pace the console paints,
    // instead of waking for every piece the driver hands over.
    void restForAFrame();
    // Stays armed but stops listening until the next stop: for a port that
    // has hung up, whose readiness would wake the loop for ever.
    void stopListening();
    bool isListening() const;

signals:
    void timeout();

private:
    std::unique_ptr<QSocketNotifier> notifier_;
    QTimer rest_;
    bool active_ = false;
    bool listening_ = false;
};
