#pragma once
// How a file or a paste is paced on its way out, as "Настройка порта" sets it:
// a delay after each character and after each line, and what a text's line
// breaks become.
#include "terminal/options/SettingWord.h"

#include <charconv>
#include <string_view>

enum class LineEnding { AsFile, Cr, Lf, CrLf };

struct SendOptions {
    int charDelayMs = 0;
    int lineDelayMs = 0;
    LineEnding lineEnding = LineEnding::AsFile;
};

inline constexpr int kSendDelayMsMax = 10000;

// A delay a settings word gives: a whole number of milliseconds from 0 to
// kSendDelayMsMax, anything else 0.
inline int SendDelayMsOfWord(std::string_view word)
{
    int ms = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), ms);
    const bool whole = error == std::errc() && end == word.data() + word.size() && !word.empty();
    return whole && ms >= 0 && ms <= kSendDelayMsMax ? ms : 0;
}

inline constexpr SettingWord<LineEnding> kLineEndingWords[] = {
    {"file", LineEnding::AsFile},
    {"cr", LineEnding::Cr},
    {"lf", LineEnding::Lf},
    {"crlf", LineEnding::CrLf},
};
