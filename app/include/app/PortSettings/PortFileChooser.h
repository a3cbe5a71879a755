#pragma once
#include <QString>

#include <functional>

class QWidget;

// Asks for one device file; the empty string when the user gives up. Tests put
// their own in place of the file dialog.
using PortFileChooser = std::function<QString(QWidget *parent)>;

// Qt's own file dialog, opened in /dev with device files and links shown, a
// link given as the link (a /dev/serial/by-id name outlives a replug).
QString ChoosePortFile(QWidget *parent);
