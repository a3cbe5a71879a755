#pragma once
#include "app/SendFile/SendProgressForm.h"
#include "platform/WinTypes.h"
#include "terminal/options/SendOptions.h"
#include "terminal/send/SendSource.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class FrameClock;
class ChildTransfer;
class SendPacer;
class QWidget;

// One file or paste at a time on its way to the port, paced on the frame
// clock while the window goes on receiving, with its progress window. Keys
// typed meanwhile wait behind it and go out once it ends.
class SendSession : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        // A box for a failure, in code page 1251, shown once the handler has returned.
        std::function<void(const std::string &text)> report;
        // Typed bytes that waited, to go out now.
        std::function<void(const std::string &bytes)> release;
        // The window's own reading of the port stops while a transfer program
        // reads it, and starts again after.
        std::function<void(bool paused)> pauseReading;
    };

    // A paste at least this long shows the progress window.
    static constexpr std::uint64_t kPasteProgressBytes = 4096;

    SendSession(QWidget &window, std::shared_ptr<FrameClock> clock, Hooks hooks);
    ~SendSession() override;

    bool busy() const { return pacer_ != nullptr || transfer_ != nullptr; }
    // doing names it in a failure's box ("Отправка файла"); what in the progress window.
    void send(HANDLE port, std::unique_ptr<SendSource> source, const SendOptions &options, const std::string &doing,
              const QString &what, bool showProgress);
    // Runs a transfer program on the port in folder; total is the file's size
    // when sending. False, with a box said, when it could not start.
    bool transfer(HANDLE port, const std::vector<std::string> &argv, const std::string &folder,
                  const std::string &doing, const QString &what, std::uint64_t total);
    void holdTyped(char byte) { typedBehind_ += byte; }
    // The port goes away: what runs ends, with a box of why unless why is
    // ERROR_SUCCESS. How many typed bytes that waited are given up.
    std::size_t stop(DWORD why);

    TSendProgressForm *progressWindow() const { return progress_; }

private:
    void finished(std::uint64_t job, DWORD code);
    void refresh();
    void closeProgress();
    void showProgress(const QString &what, bool canPause);
    std::function<void(DWORD)> endOfJob();

    QWidget &window_;
    std::shared_ptr<FrameClock> clock_;
    Hooks hooks_;
    std::unique_ptr<SendPacer> pacer_;
    std::unique_ptr<ChildTransfer> transfer_;
    std::uint64_t transferTotal_ = 0;
    std::int64_t startedMs_ = 0;
    QPointer<TSendProgressForm> progress_;
    QTimer refresh_;
    std::string doing_;
    std::string typedBehind_;
    // Which send an end belongs to, as it arrives after the turn that ended it.
    std::uint64_t job_ = 0;
};
