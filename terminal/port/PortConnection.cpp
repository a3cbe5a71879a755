/*
 * Opens a serial device without sharing it, then configures it in a fixed order: control block,
 * DTR and RTS levels, time-outs. The first step that fails ends the sequence, so a caller gets
 * either a fully configured port or a null handle.
 */
#include "terminal/port/PortConnection.h"

#include "terminal/port/FlowControlFields.h"
#include "terminal/port/LineRequests.h"
#include "terminal/port/ListPositionValues.h"

namespace {

bool SetLines(HANDLE portHandle, const PortChoice &choice, bool rtsHandshake)
{
    if (choice.linesAtConnect == LinesAtConnect::AsPort)
        return true;
    // The short circuit matters for error reporting: after a refused DTR request no RTS call
    // follows that could replace the last-error value.
    return EscapeCommFunction(portHandle, DtrRequest(choice.dtr)) &&
           (rtsHandshake || EscapeCommFunction(portHandle, RtsRequest(choice.rts)));
}

} // namespace

bool ConnectPort(const PortChoice &choice, HANDLE &portHandle, DCB &portState, COMMTIMEOUTS &portTimeouts,
                 const std::function<void(ConnectStep)> &reportFailure)
{
    portHandle = CreateFileA(choice.name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (portHandle == INVALID_HANDLE_VALUE) {
        reportFailure(ConnectStep::Port);
        // CreateFileA signals failure with INVALID_HANDLE_VALUE, while DisconnectPort tests for
        // nullptr, so the handle is normalised here.
        portHandle = nullptr;
        return false;
    }
    const auto failed = [&](ConnectStep step = ConnectStep::Port) {
        // Has to come before CloseHandle, which may overwrite the last-error value.
        reportFailure(step);
        CloseHandle(portHandle);
        portHandle = nullptr;
        return false;
    };
    // Reading the current state first means that fields nothing below assigns go back to the
    // driver unchanged.
    if (!GetCommState(portHandle, &portState))
        return failed();
    portState.BaudRate = BaudRateForIndex(choice.speedIndex);
    portState.ByteSize = ByteSizeForIndex(choice.dataBitsIndex);
    portState.Parity = ParityForIndex(choice.parityIndex);
    portState.StopBits = StopBitsForIndex(choice.stopBitsIndex);
    SetFlowControl(choice.flowControl, portState);
    if (!SetCommState(portHandle, &portState))
        return failed();
    if (!SetLines(portHandle, choice, portState.fRtsControl == RTS_CONTROL_HANDSHAKE))
        return failed(ConnectStep::Lines);
    portTimeouts = COMMTIMEOUTS{};
    // MAXDWORD here with both read totals at zero makes ReadFile return at once with whatever is
    // queued, even nothing.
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
