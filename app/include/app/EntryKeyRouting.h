#pragma once
#include <functional>
#include <string>

class QLineEdit;

// Hands every character the entry field is given, typed or committed by an
// input method, to the key handler as its code page 1251 bytes, before the
// field or any shortcut sees the key.
void RouteEntryKeys(QLineEdit &field, std::function<void(const std::string &bytes)> keyHandler);
