#pragma once
#include "platform/WinTypes.h"
#include "terminal/options/SendOptions.h"
#include "terminal/pacing/FrameClock.h"
#include "terminal/send/SendSource.h"
#include "terminal/send/WritableWait.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// Sends a source to the open port at the pace SendOptions sets, a little at a
// time on the clock, so that the one who runs it never waits: a delay after
// each character and after each line (LF, or a CR with no LF after it). With
// no delay it writes as much at once as the driver takes. What the device
// will not take yet (XOFF, CTS down, the driver's queue full) is offered again
// once the port is writable, or a little later on the clock where there is
// nothing to wait on; nothing is dropped or reordered.
class SendPacer {
public:
    struct Events {
        // After bytes went out, or the holding back began or ended.
        std::function<void()> progressed;
        // Once, at the end: ERROR_SUCCESS, ERROR_OPERATION_ABORTED after
        // cancel, or the code of the port's or the source's failure.
        std::function<void(DWORD code)> finished;
    };

    // How often a byte held back is offered again without a writable wait.
    static constexpr std::int64_t kRetryMs = 10;
    // How long a byte must be held back before the device counts as holding sending back.
    static constexpr std::int64_t kHeldBackMs = 500;
    // The most bytes one turn sends with no delay set, so the window keeps going.
    static constexpr std::size_t kTurnBytes = 64 * 1024;

    // writable may be null: held bytes are then offered again every kRetryMs.
    SendPacer(std::shared_ptr<FrameClock> clock, HANDLE port, SendOptions options, std::unique_ptr<SendSource> source,
              Events events, std::unique_ptr<WritableWait> writable = nullptr);
    ~SendPacer();
    SendPacer(const SendPacer &) = delete;
    SendPacer &operator=(const SendPacer &) = delete;

    void start();
    void pause();
    void resume();
    // Stops at once; finished gets ERROR_OPERATION_ABORTED.
    void cancel();

    bool isPaused() const { return paused_; }
    bool isFinished() const { return finished_; }
    // Whether the device has held the next byte back for kHeldBackMs or more.
    bool isHeldBack() const;
    std::uint64_t sentBytes() const { return sentBytes_; }
    // How much of the source has gone out, in the source's own bytes.
    std::uint64_t sourceBytesSent() const;
    std::uint64_t sourceSize() const { return source_->size(); }
    // Time spent sending, pauses left out.
    std::int64_t activeMs() const;

private:
    void turn();
    bool fill();
    std::size_t spanLength() const;
    void holdBack();
    void tell(bool sent);
    std::int64_t delayAfter(char byte);
    void finish(DWORD code);

    std::shared_ptr<FrameClock> clock_;
    HANDLE port_;
    SendOptions options_;
    std::unique_ptr<SendSource> source_;
    Events events_;
    std::unique_ptr<FrameClock::Alarm> alarm_;
    std::unique_ptr<WritableWait> writable_;
    SendSource::Chunk chunk_;
    std::size_t at_ = 0;
    std::uint64_t sourceBefore_ = 0;
    std::uint64_t sentBytes_ = 0;
    bool sourceEnded_ = false;
    bool paused_ = false;
    bool finished_ = false;
    std::int64_t heldSinceMs_ = -1;
    bool toldHeld_ = false;
    std::int64_t startedMs_ = 0;
    std::int64_t pausedMs_ = 0;
    std::int64_t pausedAtMs_ = 0;
};
