#pragma once
// What the program settings window sets: how the console shows the bytes it
// holds, what Enter sends, and the log of received bytes.
#include "terminal/SettingWord.h"

#include <string>

enum class ConsoleView { Text, Hex };
enum class EnterSends { Cr, Lf, CrLf };
enum class TextEncoding { Cp1251, Utf8, Koi8r, Cp866 };
enum class LogFormat { Raw, Text };

struct ConsoleOptions {
    ConsoleView view = ConsoleView::Text;
    bool timestamps = false;
    EnterSends enterSends = EnterSends::Cr;
    TextEncoding encoding = TextEncoding::Cp1251;
};

struct LogOptions {
    bool enabled = false;
    // May hold the fields %Y %m %d %H %M %S, filled in when the log opens.
    std::string file;
    LogFormat format = LogFormat::Raw;
};

inline constexpr SettingWord<ConsoleView> kConsoleViewWords[] = {
    {"text", ConsoleView::Text},
    {"hex", ConsoleView::Hex},
};

inline constexpr SettingWord<EnterSends> kEnterSendsWords[] = {
    {"cr", EnterSends::Cr},
    {"lf", EnterSends::Lf},
    {"crlf", EnterSends::CrLf},
};

inline constexpr SettingWord<TextEncoding> kTextEncodingWords[] = {
    {"cp1251", TextEncoding::Cp1251},
    {"utf-8", TextEncoding::Utf8},
    {"koi8-r", TextEncoding::Koi8r},
    {"cp866", TextEncoding::Cp866},
};

inline constexpr SettingWord<LogFormat> kLogFormatWords[] = {
    {"raw", LogFormat::Raw},
    {"text", LogFormat::Text},
};
