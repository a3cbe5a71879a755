#pragma once
#include <QtGlobal>

// What the console tells the user about where its history is kept, each in a
// message box under the application's name.

// The disk took no more of the history: the rest is kept in memory. Shown
// once the event loop gets to it, not inside the receive that found it.
void TellHistoryInMemory();

// A copy of this many bytes, more than a copy may take, was refused.
void TellCopyRefused(qsizetype length, qsizetype limit);
