#pragma once

#include "app/Morvik.h"

#include <QByteArray>

#include <memory>
#include <string>

class ConsolePane;

// What the console shows before any byte arrives.
extern const QByteArray kFirstLine;

// A window whose registry lists port as its one serial port, connected to it
// and shown at its designed size; throws when the connect fails.
std::unique_ptr<TForm_Morvik> connectedWindow(const std::string &port);

ConsolePane *consoleOf(TForm_Morvik &form);
