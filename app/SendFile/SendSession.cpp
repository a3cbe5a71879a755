/*
 * Runs one job on a port, either a paced send from a SendSource or a transfer done by a child
 * process, and shows its figures in a progress window. Both kinds report their end through the
 * callback made by endOfJob(), which queues finished(); stop() ends a job from outside. The child
 * needs the port's input to itself, so reading is paused before it starts, and each place that
 * resets transfer_ turns it on again. Text held in typedBehind_ is released by finished() but
 * dropped by stop().
 */
#include "app/SendFile/SendSession.h"

#include "app/SendFile/SendProgressForm.h"
#include "app/pacing/PortWritable.h"
#include "errors/RusErrorStr.h"
#include "platform/CodePage1251.h"
#include "platform/WinError.h"
#include "terminal/pacing/FrameClock.h"
#include "terminal/send/ChildTransfer.h"
#include "terminal/send/SendPacer.h"
#include "terminal/send/TransferCommand.h"

namespace {
// How often the progress window shows the figures anew.
constexpr int kRefreshMs = 250;
} // namespace

SendSession::SendSession(QWidget &window, std::shared_ptr<FrameClock> clock, Hooks hooks)
    : window_(window), clock_(std::move(clock)), hooks_(std::move(hooks))
{
    refresh_.setInterval(kRefreshMs);
    connect(&refresh_, &QTimer::timeout, this, &SendSession::refresh);
}

SendSession::~SendSession()
{
    closeProgress();
}

void SendSession::send(HANDLE port, std::unique_ptr<SendSource> source, const SendOptions &options,
                       const std::string &doing, const QString &what, bool showProgress)
{
    doing_ = doing;
    // endOfJob() takes a new job number before the old pacer is replaced, so an end still queued
    // for that one no longer matches. An end raised inside start() is queued too, and is handled
    // only after send() has returned.
    pacer_ = std::make_unique<SendPacer>(clock_, port, options, std::move(source),
                                         SendPacer::Events{nullptr, endOfJob()}, PortWritable::forPort(port));
    if (showProgress)
        this->showProgress(what, true);
    pacer_->start();
}

bool SendSession::transfer(HANDLE port, const std::vector<std::string> &argv, const std::string &folder,
                           const std::string &doing, const QString &what, std::uint64_t total)
{
    doing_ = doing;
    transferTotal_ = total;
    startedMs_ = clock_->nowMs();
    transfer_ = std::make_unique<ChildTransfer>(clock_, port, ChildTransfer::Events{endOfJob()});
    hooks_.pauseReading(true);
    // Zero means the child is running. Any other code undoes the pause and is reported here, and
    // no window is opened.
    if (const DWORD code = transfer_->start(argv, folder)) {
        transfer_.reset();
        hooks_.pauseReading(false);
        hooks_.report(code == ERROR_FILE_NOT_FOUND
                          ? Utf8ToCp1251(std::string("Для передачи по XMODEM, YMODEM и ZMODEM нужен пакет ") +
                                         kTransferPackage + " (sudo apt-get install " + kTransferPackage + ").")
                          : ErrorTextWhile(doing, static_cast<std::int32_t>(code)));
        return false;
    }
    showProgress(what, false);
    return true;
}

// The end is taken up after the turn of the clock that brought it, which ends first.
std::function<void(DWORD)> SendSession::endOfJob()
{
    // If job 4 ends but job 5 begins before the queued call runs, finished() gets 4, finds 5 in
    // job_ and returns. With this as the context object, Qt drops the call if the session is
    // destroyed first.
    const std::uint64_t job = ++job_;
    return [this, job](DWORD code) {
        QMetaObject::invokeMethod(
            this, [this, job, code] { finished(job, code); }, Qt::QueuedConnection);
    };
}

void SendSession::showProgress(const QString &what, bool canPause)
{
    progress_ = new TSendProgressForm(what, canPause, &window_);
    progress_->onPause([this](bool paused) {
        // The job is looked up at the click, not captured, since the window may outlast it. With a
        // child transfer pacer_ is null and nothing is paused.
        if (pacer_ && paused)
            pacer_->pause();
        else if (pacer_)
            pacer_->resume();
        refresh();
    });
    progress_->onCancel([this] {
        if (pacer_)
            pacer_->cancel();
        if (transfer_)
            transfer_->cancel();
    });
    // Shows the first figures at once instead of one timer interval later.
    refresh();
    refresh_.start();
}

std::size_t SendSession::stop(DWORD why)
{
    // Asked before the job is reset, while busy() can still see it. ERROR_SUCCESS as the reason
    // stops the job without a message.
    if (busy() && why != ERROR_SUCCESS)
        hooks_.report(ErrorTextWhile(doing_, static_cast<std::int32_t>(why)));
    if (pacer_) {
        pacer_->cancel();
        pacer_.reset();
    }
    if (transfer_) {
        // Killed and reaped before the port it runs on is closed.
        transfer_.reset();
        hooks_.pauseReading(false);
    }
    closeProgress();
    // Counted before the buffer is cleared, so the caller learns how many typed bytes were lost.
    const std::size_t dropped = typedBehind_.size();
    typedBehind_.clear();
    return dropped;
}

void SendSession::finished(std::uint64_t job, DWORD code)
{
    // Stopped meanwhile: that job is gone and its end says nothing.
    if (!busy() || job != job_)
        return;
    pacer_.reset();
    if (transfer_) {
        transfer_.reset();
        hooks_.pauseReading(false);
    }
    closeProgress();
    // A cancelled job ends with ERROR_OPERATION_ABORTED, which gets no message.
    if (code != ERROR_SUCCESS && code != ERROR_OPERATION_ABORTED)
        hooks_.report(ErrorTextWhile(doing_, static_cast<std::int32_t>(code)));
    std::string typed;
    // Emptied before the hook runs, so text queued while it runs goes into a fresh buffer and is
    // not released twice.
    typed.swap(typedBehind_);
    if (!typed.empty())
        hooks_.release(typed);
}

void SendSession::refresh()
{
    if (!progress_)
        return;
    TSendProgressForm::Figures figures;
    if (transfer_) {
        const TransferProgress &progress = transfer_->progress();
        figures.done = progress.done();
        // A child that has not told a size yet gives 0; the total handed to transfer() stands in
        // for it.
        figures.total = progress.total() ? progress.total() : transferTotal_;
        figures.elapsedMs = clock_->nowMs() - startedMs_;
        figures.note = progress.note();
        progress_->show(figures);
        return;
    }
    if (!pacer_)
        return;
    figures.done = pacer_->sourceBytesSent();
    figures.total = pacer_->sourceSize();
    figures.elapsedMs = pacer_->activeMs();
    figures.paused = pacer_->isPaused();
    figures.heldBack = pacer_->isHeldBack();
    progress_->show(figures);
}

void SendSession::closeProgress()
{
    refresh_.stop();
    if (progress_) {
        // The callbacks go before the form does, so that closing it cannot cancel or pause a job.
        progress_->onCancel(nullptr);
        progress_->onPause(nullptr);
        delete progress_;
    }
}
