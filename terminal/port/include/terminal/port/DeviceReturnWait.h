#pragma once
#include "platform/WinTypes.h"
#include "terminal/pacing/FrameClock.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The wait for the device of a hung-up port to come back. Each look, one per
// status poll, tries to open it where it may be now. A device that is there
// but does not open yet (another program probes it, udev has not given the
// rights yet) is tried again quietly; if it still does not open once
// kSettleMs have passed since it was first found there, the reason is
// reported, once a wait, and the wait goes on.
class DeviceReturnWait {
public:
    static constexpr std::int64_t kSettleMs = 5000;

    // Opens the port at path; ERROR_SUCCESS, or why it did not open.
    using Open = std::function<DWORD(const std::string &path)>;
    using Report = std::function<void(DWORD code)>;
    using Places = std::function<std::vector<std::string>()>;

    DeviceReturnWait(std::shared_ptr<FrameClock> clock, Open open, Report report);

    // Starts waiting for the device that places says where to look for.
    void begin(Places places);
    void end();
    bool isWaiting() const { return static_cast<bool>(places_); }

    // One try at each place; true when the device opened, which ends the wait.
    bool look();

private:
    std::shared_ptr<FrameClock> clock_;
    Open open_;
    Report report_;
    Places places_;
    // When the device was first found there but would not open; -1 while it is away.
    std::int64_t foundMs_ = -1;
    bool reported_ = false;
    // A report's box runs an event loop, whose status polls must not look again.
    bool looking_ = false;
};
