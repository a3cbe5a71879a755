#pragma once
#include <QtGlobal>

class QKeyEvent;

// What a key does in the console, which copies, pastes, selects and scrolls.
struct ConsoleKeyCommand {
    enum Kind { None, Copy, Paste, SelectAll, ToStart, ToEnd, ScrollRows };
    Kind kind = None;
    // Rows to scroll, down when positive, for ScrollRows.
    qsizetype rows = 0;
};

// The command of a key in a view of pageRows rows.
ConsoleKeyCommand ConsoleKeyCommandOf(const QKeyEvent &key, qsizetype pageRows);
