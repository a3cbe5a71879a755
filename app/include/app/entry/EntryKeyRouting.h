#pragma once
#include "terminal/options/ConsoleOptions.h"

#include <functional>
#include <string>

class QLineEdit;
class QObject;

// Hands every character the entry field is given, typed or committed by an
// input method, to the key handler as its bytes, before the field or any
// shortcut sees the key. The options, which must outlive the field, are read
// at every key: their encoding and what Enter sends apply from the next key.
// Returns the field's filter that does it, so line mode can set it aside.
QObject *RouteEntryKeys(QLineEdit &field, const ConsoleOptions &options,
                        std::function<void(const std::string &bytes)> keyHandler);
