#pragma once
#include "terminal/options/ConsoleOptions.h"

#include <QString>

class ConsoleStore;

// What copy gives for length bytes from start: what the view shows of them.
struct ShownAs {
    bool hex = false;
    // Each line (text view) or row (hex view) begins with its stamp and a
    // space, as the margin shows it; a line with no stamp begins as it is.
    bool stamps = false;
    TextEncoding encoding = TextEncoding::Cp1251;
    // The bytes of a hex row.
    std::size_t hexRowBytes = 16;
};

// In the text view the bytes with each line break as "\n"; in the hex view
// the text of every row that holds a byte of them, a "\n" after each but the last.
QString ShownText(ConsoleStore &store, ShownAs shown, qsizetype start, qsizetype length);
