/*
 * Fills the time fields of a log file name from left to right, copying everything else as it is.
 */
#include "terminal/log/LogFileName.h"

namespace {

std::string TwoDigits(int value)
{
    return {char('0' + value / 10 % 10), char('0' + value % 10)};
}

// What a field stands for; false when the letter names none.
bool FieldText(char letter, const std::tm &time, std::string &out)
{
    switch (letter) {
    case 'Y':
        // tm_year counts from 1900 and tm_mon from 0: 125 and 0 give "2025" and "01".
        out = std::to_string(time.tm_year + 1900);
        return true;
    case 'm':
        out = TwoDigits(time.tm_mon + 1);
        return true;
    case 'd':
        out = TwoDigits(time.tm_mday);
        return true;
    case 'H':
        out = TwoDigits(time.tm_hour);
        return true;
    case 'M':
        out = TwoDigits(time.tm_min);
        return true;
    case 'S':
        out = TwoDigits(time.tm_sec);
        return true;
    default:
        return false;
    }
}

} // namespace

std::string ExpandLogFileName(std::string_view name, const std::tm &time)
{
    std::string expanded;
    std::string field;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // An unknown letter or a final % stays in the name. Only the % is copied then, so on day 5
        // "%%d" becomes "%05".
        if (name[i] == '%' && i + 1 < name.size() && FieldText(name[i + 1], time, field)) {
            expanded += field;
            ++i;
        } else {
            expanded += name[i];
        }
    }
    return expanded;
}
