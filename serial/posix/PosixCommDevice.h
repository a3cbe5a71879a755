#pragma once
#include "posix/TtyLockFile.h"
#include "posix/UniqueFd.h"
#include "serial/CommDevice.h"

// A tty opened by PosixDeviceProvider, non-blocking, exclusive and raw, with
// its lock file. Closing, or destroying it (at the latest when the program
// ends), gives up the exclusive flag and removes the lock file.
class PosixCommDevice : public CommDevice {
public:
    PosixCommDevice(UniqueFd fd, TtyLockFile lock, bool pseudoTerminal, DWORD provSubType);
    ~PosixCommDevice() override;

    DWORD getState(DCB &dcb) override;
    DWORD setState(const DCB &dcb) override;
    DWORD setTimeouts(const COMMTIMEOUTS &timeouts) override;
    DWORD read(void *buffer, DWORD size, DWORD &count) override;
    DWORD readiness(CommReadiness &readiness) override;
    DWORD hangUp(bool &hungUp) override;
    DWORD write(const void *buffer, DWORD size, DWORD &count) override;
    DWORD writeReadiness(CommReadiness &readiness) override;
    DWORD transmit(char ch) override;
    DWORD escape(DWORD func) override;
    DWORD setBreak(bool on) override;
    DWORD modemStatus(DWORD &status) override;
    DWORD properties(COMMPROP &prop) override;
    DWORD close() override;

private:
    DWORD applyOutputLines(const DCB &dcb);

    TtyLockFile lock_;
    UniqueFd fd_;
    bool pseudoTerminal_;
    DWORD provSubType_;
};
