#pragma once
#include "terminal/options/ConsoleOptions.h"
#include "terminal/text/HexRowText.h"

#include <QtGlobal>

#include <string>

class ConsoleStore;

// The text of the hex view's row of rowBytes that begins at start
// (HexRowText), its glyphs read in the encoding with the bytes around the row,
// so that a character cut by a row's end or by a read shows on the row of its
// first byte.
std::u16string StoredHexRow(ConsoleStore &store, qsizetype start, TextEncoding encoding,
                            std::size_t rowBytes = kHexRowBytes);

// How many bytes from start on that text depends on: the row's and, in UTF-8,
// the few after it that may complete its last character.
qsizetype StoredHexRowReach(const ConsoleStore &store, qsizetype start, TextEncoding encoding,
                            std::size_t rowBytes = kHexRowBytes);
