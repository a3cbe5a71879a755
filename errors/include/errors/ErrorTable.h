#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// A Windows system error code and its Russian text, kept in UTF-8 so the table
// reads plainly in the source; the error box gets it in code page 1251.
struct ErrorRow {
    std::int32_t code;
    std::string_view utf8;
};

constexpr std::size_t kErrorRowCount = 541;

// Ascending by code, each code once.
extern const std::array<ErrorRow, kErrorRowCount> kErrorTable;
