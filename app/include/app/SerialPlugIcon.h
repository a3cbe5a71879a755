#pragma once
#include <QIcon>

// The window icon: a nine-pin serial plug, drawn at 16 and 32 pixels.
QIcon SerialPlugIcon();
