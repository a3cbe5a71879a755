#pragma once
// Opening, configuring and closing the one port the window works on.
#include "serial/Comm.h"
#include "terminal/options/PortOptions.h"

#include <functional>
#include <string>

struct PortChoice {
    std::string name;
    int speedIndex = -1;
    int dataBitsIndex = -1;
    int parityIndex = -1;
    int stopBitsIndex = -1;
    FlowControl flowControl = FlowControl::AsPort;
    // FromBoxes sets DTR and RTS to these right after the settings; RTS only
    // while it is not under handshake, when the driver drives it.
    LinesAtConnect linesAtConnect = LinesAtConnect::AsPort;
    bool dtr = true;
    bool rts = true;
};

// Which step of Connect failed: one of the port's own (open, settings,
// time-outs) or the setting of the lines from the boxes.
enum class ConnectStep { Port, Lines };

// Opens the chosen port into portHandle and writes the chosen settings, the
// lines when asked for, and the read time-outs that make a read return at once.
// On a failed step, reportFailure runs first (the last-error value still that
// of the failed call), then the device is closed and portHandle is 0. Returns
// whether the port is open and configured.
bool ConnectPort(const PortChoice &choice, HANDLE &portHandle, DCB &portState, COMMTIMEOUTS &portTimeouts,
                 const std::function<void(ConnectStep)> &reportFailure);

// Closes the port if one is open; portHandle is 0 afterwards.
void DisconnectPort(HANDLE &portHandle);
