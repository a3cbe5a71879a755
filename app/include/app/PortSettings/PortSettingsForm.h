#pragma once
#include "app/PortSettings/PortFileChooser.h"
#include "terminal/options/PortOptions.h"
#include "ui_PortSettingsForm.h"

#include <QDialog>

class ConfigFile;

// The port settings window: flow control and the lines at Connect, the user's
// own ports, reconnecting and remembering. It shows the options it is given and
// gives back what the user set; ОК takes them, Отмена and Esc drop them.
class TPortSettingsForm : public QDialog, private Ui::TPortSettingsForm {
    Q_OBJECT
public:
    // Modal for parent, the main window.
    explicit TPortSettingsForm(const PortOptions &options, QWidget *parent = nullptr,
                               PortFileChooser chooseFile = ChoosePortFile);

    // The options as the window shows them.
    PortOptions options() const;

public slots:
    // A path still in the field is added first; a refused one keeps the window open.
    void accept() override;

private:
    // Adds path to the list unless it is refused, which the window then says.
    bool addPath(const QString &path);
    void addTypedPath();
    void chooseFile();
    void removeSelected();

    PortFileChooser chooseFile_;
};

// Shows the window over parent; on ОК puts what it holds into options and the
// settings file. Returns whether the extra ports changed.
bool EditPortOptions(PortOptions &options, ConfigFile &config, QWidget *parent);
