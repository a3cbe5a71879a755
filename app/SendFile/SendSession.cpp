#include "app/SendFile/SendSession.h"

#include "app/SendFile/SendProgressForm.h"
#include "errors/RusErrorStr.h"
#include "platform/WinError.h"
#include "terminal/send/SendPacer.h"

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
    const std::uint64_t job = ++job_;
    // The end is taken up after the pacer's own turn, which ends first.
    auto ended = [this, job](DWORD code) {
        QMetaObject::invokeMethod(this, [this, job, code] { finished(job, code); }, Qt::QueuedConnection);
    };
    pacer_ = std::make_unique<SendPacer>(clock_, port, options, std::move(source), SendPacer::Events{nullptr, ended});
    if (showProgress) {
        progress_ = new TSendProgressForm(what, true, &window_);
        progress_->setAttribute(Qt::WA_DeleteOnClose);
        progress_->onPause([this](bool paused) {
            if (pacer_ && paused)
                pacer_->pause();
            else if (pacer_)
                pacer_->resume();
            refresh();
        });
        progress_->onCancel([this] {
            if (pacer_)
                pacer_->cancel();
        });
        refresh();
        refresh_.start();
    }
    pacer_->start();
}

std::size_t SendSession::stop(DWORD why)
{
    if (pacer_) {
        pacer_->cancel();
        pacer_.reset();
        if (why != ERROR_SUCCESS)
            hooks_.report(ErrorTextWhile(doing_, static_cast<std::int32_t>(why)));
    }
    closeProgress();
    const std::size_t dropped = typedBehind_.size();
    typedBehind_.clear();
    return dropped;
}

void SendSession::finished(std::uint64_t job, DWORD code)
{
    // Stopped meanwhile: that pacer is gone and its end says nothing.
    if (!pacer_ || job != job_)
        return;
    pacer_.reset();
    closeProgress();
    if (code != ERROR_SUCCESS && code != ERROR_OPERATION_ABORTED)
        hooks_.report(ErrorTextWhile(doing_, static_cast<std::int32_t>(code)));
    std::string typed;
    typed.swap(typedBehind_);
    if (!typed.empty())
        hooks_.release(typed);
}

void SendSession::refresh()
{
    if (!pacer_ || !progress_)
        return;
    TSendProgressForm::Figures figures;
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
        progress_->onCancel(nullptr);
        progress_->onPause(nullptr);
        delete progress_;
    }
}
