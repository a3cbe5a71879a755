#pragma once
// A setting kept as one of a few words ("none", "rtscts"): the table of words
// and values, read back with a fallback so that a file edited by hand can
// never hold a value the program does not know.
#include <cstddef>
#include <string_view>

template <typename Value> struct SettingWord {
    std::string_view word;
    Value value;
};

// The value of word in table; fallback when the table has no such word.
template <typename Value, std::size_t N>
Value ValueOfWord(const SettingWord<Value> (&table)[N], std::string_view word, Value fallback)
{
    for (const SettingWord<Value> &entry : table)
        if (entry.word == word)
            return entry.value;
    return fallback;
}

// The word for value; the table's first word when it has none.
template <typename Value, std::size_t N> std::string_view WordOfValue(const SettingWord<Value> (&table)[N], Value value)
{
    for (const SettingWord<Value> &entry : table)
        if (entry.value == value)
            return entry.word;
    return table[0].word;
}
