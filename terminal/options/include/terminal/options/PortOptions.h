#pragma once
// What the port settings window sets: how Connect treats the port, the ports
// the user adds, and whether a vanished device is waited for.
#include "terminal/options/SettingWord.h"

#include <string>
#include <vector>

enum class FlowControl { AsPort, None, RtsCts, XonXoff };
enum class LinesAtConnect { AsPort, FromBoxes };

struct PortOptions {
    FlowControl flowControl = FlowControl::AsPort;
    LinesAtConnect linesAtConnect = LinesAtConnect::AsPort;
    bool reconnect = false;
    // Device paths listed after the system's ports.
    std::vector<std::string> extraPorts;
    // Whether the chosen port and line settings are kept for the next start.
    bool remember = false;
};

inline constexpr SettingWord<FlowControl> kFlowControlWords[] = {
    {"port", FlowControl::AsPort},
    {"none", FlowControl::None},
    {"rtscts", FlowControl::RtsCts},
    {"xonxoff", FlowControl::XonXoff},
};

inline constexpr SettingWord<LinesAtConnect> kLinesAtConnectWords[] = {
    {"port", LinesAtConnect::AsPort},
    {"boxes", LinesAtConnect::FromBoxes},
};
