#pragma once
// What the program settings window sets for the console: how it shows the
// bytes it holds and what Enter sends. The log's part is LogOptions.
#include "terminal/options/SettingWord.h"

enum class ConsoleView { Text, Hex, Terminal };
enum class EnterSends { Cr, Lf, CrLf };
enum class TextEncoding { Cp1251, Utf8, Koi8r, Cp866 };

struct ConsoleOptions {
    ConsoleView view = ConsoleView::Text;
    bool timestamps = false;
    EnterSends enterSends = EnterSends::Cr;
    TextEncoding encoding = TextEncoding::Cp1251;
};

inline constexpr SettingWord<ConsoleView> kConsoleViewWords[] = {
    {"text", ConsoleView::Text},
    {"hex", ConsoleView::Hex},
    {"terminal", ConsoleView::Terminal},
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
