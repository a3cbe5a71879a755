#include "ConsolePane.h"

ConsolePane::ConsolePane(QWidget *parent) : QAbstractScrollArea(parent) {}
