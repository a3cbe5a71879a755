#pragma once
// What the program settings window sets for the log of received bytes.
#include "terminal/options/SettingWord.h"

#include <string>

enum class LogFormat { Raw, Text };

struct LogOptions {
    bool enabled = false;
    // May hold the fields %Y %m %d %H %M %S, filled in when the log opens.
    std::string file;
    LogFormat format = LogFormat::Raw;
};

inline constexpr SettingWord<LogFormat> kLogFormatWords[] = {
    {"raw", LogFormat::Raw},
    {"text", LogFormat::Text},
};
