#pragma once
// What the program settings window sets for typing into the entry field: a
// key at a time or a whole line, how many sent lines are kept, and whether a
// line may hold escapes and hex bytes.
#include "terminal/options/SettingWord.h"

#include <charconv>
#include <cstddef>
#include <string_view>

enum class TypingMode { Key, Line };

struct TypingOptions {
    TypingMode mode = TypingMode::Key;
    std::size_t historySize = 100;
    bool escapes = false;
};

// Enough for any session's commands, and a file small enough to write whole at every send.
inline constexpr std::size_t kHistorySizeMax = 1000;

// The history size a settings word gives: a whole number from 0 to the most,
// anything else the default.
inline std::size_t HistorySizeOfWord(std::string_view word)
{
    std::size_t size = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), size);
    const bool whole = error == std::errc() && end == word.data() + word.size();
    return whole && size <= kHistorySizeMax ? size : TypingOptions().historySize;
}

inline constexpr SettingWord<TypingMode> kTypingModeWords[] = {
    {"key", TypingMode::Key},
    {"line", TypingMode::Line},
};
