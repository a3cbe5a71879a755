#pragma once
#include "terminal/options/ConsoleOptions.h"
#include "terminal/options/LogOptions.h"
#include "terminal/options/TypingOptions.h"
#include "ui_ProgramSettings.h"

#include <QDialog>

// The program settings (menu "Настройка программы"): how the console shows
// what it receives, the log file, what Enter sends, the encoding and how typing
// is sent ("Передача"). It shows the options it is given; on "ОК" the caller
// takes the ones chosen.
class TProgramSettingsForm : public QDialog, private Ui::TProgramSettingsForm {
    Q_OBJECT
public:
    TProgramSettingsForm(const ConsoleOptions &console, const LogOptions &log, const TypingOptions &typing,
                         QWidget *parent = nullptr);
    // Typing as it is with no settings.
    TProgramSettingsForm(const ConsoleOptions &console, const LogOptions &log, QWidget *parent = nullptr);

    ConsoleOptions consoleOptions() const;
    LogOptions logOptions() const;
    TypingOptions typingOptions() const;

private:
    void chooseLogFile();
    // A log needs a file: "ОК" waits for a name while the log is on.
    void updateOk();
};
