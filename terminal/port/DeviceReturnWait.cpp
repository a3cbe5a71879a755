/*
 * Tries to reopen a vanished device each time look is called between begin and end. Success ends
 * the wait; a refusal is reported once per wait, and only after it has lasted kSettleMs.
 */
#include "terminal/port/DeviceReturnWait.h"

#include "platform/WinError.h"

namespace {

// Nothing under the name: the device is still away.
bool Away(DWORD code)
{
    return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND;
}

} // namespace

DeviceReturnWait::DeviceReturnWait(std::shared_ptr<FrameClock> clock, Open open, Report report)
    : clock_(std::move(clock)), open_(std::move(open)), report_(std::move(report))
{
}

void DeviceReturnWait::begin(Places places)
{
    places_ = std::move(places);
    foundMs_ = -1;
    reported_ = false;
}

void DeviceReturnWait::end()
{
    places_ = nullptr;
}

bool DeviceReturnWait::look()
{
    if (!isWaiting() || looking_)
        return false;
    // Keeps a look made from within places_ or open_ from starting a second round.
    looking_ = true;
    DWORD refusal = ERROR_SUCCESS;
    for (const std::string &path : places_()) {
        const DWORD code = open_(path);
        if (code == ERROR_SUCCESS) {
            looking_ = false;
            end();
            return true;
        }
        // The first refusal other than an absent device is kept, while later paths still get their
        // try.
        if (!Away(code) && refusal == ERROR_SUCCESS)
            refusal = code;
    }
    looking_ = false;
    // Every path is absent again, so the settling time starts afresh at the next refusal.
    if (refusal == ERROR_SUCCESS) {
        foundMs_ = -1;
        return false;
    }
    const std::int64_t now = clock_->nowMs();
    if (foundMs_ < 0)
        foundMs_ = now;
    if (reported_ || now - foundMs_ < kSettleMs)
        return false;
    reported_ = true;
    report_(refusal);
    return false;
}
