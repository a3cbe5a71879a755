/*
 * Opens a port with the chosen settings, or reports the failure and leaves the handle null, which
 * is what DisconnectPort takes for closed.
 */
#include "terminal/PortConnection.h"

#include "terminal/PortSettings.h"

bool ConnectPort(const PortChoice &choice, HANDLE &portHandle, DCB &portState, COMMTIMEOUTS &portTimeouts,
                 const std::function<void()> &reportFailure)
{
    portHandle = CreateFileA(choice.name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (portHandle == INVALID_HANDLE_VALUE) {
        reportFailure();
        portHandle = nullptr;
        return false;
    }
    const auto failed = [&] {
        // The report comes before CloseHandle, which may replace the last error code.
        reportFailure();
        CloseHandle(portHandle);
        portHandle = nullptr;
        return false;
    };
    // Filled from the port first, so the fields not set below keep their present values.
    if (!GetCommState(portHandle, &portState))
        return failed();
    portState.BaudRate = BaudRateForIndex(choice.speedIndex);
    portState.ByteSize = ByteSizeForIndex(choice.dataBitsIndex);
    portState.Parity = ParityForIndex(choice.parityIndex);
    portState.StopBits = StopBitsForIndex(choice.stopBitsIndex);
    if (!SetCommState(portHandle, &portState))
        return failed();
    portTimeouts = COMMTIMEOUTS{};
    // With the other time-outs zero, this makes a read return at once with the bytes already
    // received, even none.
    portTimeouts.ReadIntervalTimeout = MAXDWORD;
    if (!SetCommTimeouts(portHandle, &portTimeouts))
        return failed();
    return true;
}

void DisconnectPort(HANDLE &portHandle)
{
    if (portHandle != nullptr)
        CloseHandle(portHandle);
    portHandle = nullptr;
}
