#pragma once
// What the port settings window sets: how Connect treats the port, the ports
// the user adds, and whether a vanished device is waited for.
#include "terminal/options/SendOptions.h"
#include "terminal/options/SettingWord.h"

#include <charconv>
#include <string>
#include <string_view>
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
    // How long "Послать BREAK" holds the line in BREAK.
    int breakMs = 250;
    // How a file or a paste is paced (kept under [send]).
    SendOptions send;
};

inline constexpr int kBreakMsMin = 1;
inline constexpr int kBreakMsMax = 10000;

// The BREAK length a settings word gives: a whole number of milliseconds in
// range, anything else the default.
inline int BreakMsOfWord(std::string_view word)
{
    int ms = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), ms);
    const bool whole = error == std::errc() && end == word.data() + word.size();
    return whole && ms >= kBreakMsMin && ms <= kBreakMsMax ? ms : PortOptions().breakMs;
}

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
