#pragma once
// History files for tests to hand the console's stores instead of one in the
// user's folders: one in memory, and one on a disk that takes nothing.
#include "terminal/HistoryFile.h"

#include <memory>

std::unique_ptr<HistoryFile> MemoryHistoryFile();
// Every write fails as on a full disk (ENOSPC).
std::unique_ptr<HistoryFile> FullDiskHistoryFile();
