#pragma once
#include "serial/CommDevice.h"

#include <vector>

// A COM port opened by Win32DeviceProvider: overlapped, so that readiness can
// wait on its event mask while reads and writes return at once. A bulk write
// the driver cannot finish at once stays pending with a copy of its bytes,
// which count as written, and the next waits for it. Closing, or destroying
// it, cancels what is pending and closes the handle.
class Win32CommDevice : public CommDevice {
public:
    explicit Win32CommDevice(HANDLE port);
    ~Win32CommDevice() override;
    Win32CommDevice(const Win32CommDevice &) = delete;
    Win32CommDevice &operator=(const Win32CommDevice &) = delete;

    // The event mask, the return-at-once time-outs and the first wait.
    DWORD start();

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
    DWORD waitForCharacters();
    DWORD finishOverlapped(OVERLAPPED &overlapped, DWORD &count, bool cancelIfPending);
    // Whether a bulk write is still pending; the code of one that failed.
    DWORD stillWriting(bool &pending);

    HANDLE port_;
    HANDLE arrived_;
    OVERLAPPED wait_{};
    DWORD events_ = 0;
    bool waiting_ = false;
    HANDLE sent_;
    OVERLAPPED write_{};
    std::vector<char> outgoing_;
    bool writing_ = false;
};
