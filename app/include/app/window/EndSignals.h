#pragma once
#include <QObject>

#include <memory>

class QSocketNotifier;

// SIGTERM and SIGHUP (a logout, kill, a service manager) as an event of the
// window's thread: each handler only writes a byte into a pipe, whose reading
// end the event loop watches. Handlers are in place while the object lives.
class EndSignals : public QObject {
    Q_OBJECT
public:
    explicit EndSignals(QObject *parent = nullptr);
    ~EndSignals() override;

signals:
    void received();

private:
    void drain();

    std::unique_ptr<QSocketNotifier> notifier_;
};
