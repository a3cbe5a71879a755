#pragma once
#include "serial/CommDevice.h"
#include "posix/UniqueFd.h"

// A tty opened by PosixDeviceProvider, non-blocking, exclusive and raw.
class PosixCommDevice : public CommDevice {
public:
    PosixCommDevice(UniqueFd fd, bool pseudoTerminal, DWORD provSubType);

    DWORD getState(DCB &dcb) override;
    DWORD setState(const DCB &dcb) override;
    DWORD setTimeouts(const COMMTIMEOUTS &timeouts) override;
    DWORD read(void *buffer, DWORD size, DWORD &count) override;
    DWORD transmit(char ch) override;
    DWORD escape(DWORD func) override;
    DWORD modemStatus(DWORD &status) override;
    DWORD properties(COMMPROP &prop) override;
    DWORD close() override;

private:
    DWORD applyOutputLines(const DCB &dcb);

    UniqueFd fd_;
    bool pseudoTerminal_;
    DWORD provSubType_;
};
