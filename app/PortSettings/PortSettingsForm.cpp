/*
 * Edits a copy of the port options in a dialog. The constructor fills the controls, options()
 * reads them back, and EditPortOptions() stores the result only after OK. Extra port paths, typed
 * or chosen, enter the list through addPath(), which checks them first.
 */
#include "app/PortSettings/PortSettingsForm.h"

#include "app/settings/ConfigFile.h"
#include "app/settings/StoredOptions.h"
#include "terminal/port/ExtraPortPath.h"

#include <QListWidgetItem>

#include <algorithm>

#include <utility>

TPortSettingsForm::TPortSettingsForm(const PortOptions &options, QWidget *parent, PortFileChooser chooseFile)
    : QDialog(parent), chooseFile_(std::move(chooseFile))
{
    setupUi(this);
    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    FlowAsPort->setChecked(options.flowControl == FlowControl::AsPort);
    FlowNone->setChecked(options.flowControl == FlowControl::None);
    FlowRtsCts->setChecked(options.flowControl == FlowControl::RtsCts);
    FlowXonXoff->setChecked(options.flowControl == FlowControl::XonXoff);
    LinesAsPort->setChecked(options.linesAtConnect == LinesAtConnect::AsPort);
    LinesFromBoxes->setChecked(options.linesAtConnect == LinesAtConnect::FromBoxes);
    for (const std::string &path : options.extraPorts)
        ExtraPortsList->addItem(QString::fromStdString(path));
    ReconnectBox->setChecked(options.reconnect);
    RememberBox->setChecked(options.remember);
    // The range comes before the value, because a spin box clamps a value to the range it has at
    // that moment.
    BreakLength->setRange(kBreakMsMin, kBreakMsMax);
    BreakLength->setValue(options.breakMs);
    CharDelay->setRange(0, kSendDelayMsMax);
    CharDelay->setValue(options.send.charDelayMs);
    LineDelay->setRange(0, kSendDelayMsMax);
    LineDelay->setValue(options.send.lineDelayMs);
    // The list's entries must stand in the order of the LineEnding values, as options() casts the
    // index back.
    LineEndingList->setCurrentIndex(static_cast<int>(options.send.lineEnding));
    PathProblem->hide();

    connect(OkButton, &QPushButton::clicked, this, &TPortSettingsForm::accept);
    connect(CancelButton, &QPushButton::clicked, this, &TPortSettingsForm::reject);
    connect(AddButton, &QPushButton::clicked, this, &TPortSettingsForm::addTypedPath);
    connect(ChooseButton, &QPushButton::clicked, this, &TPortSettingsForm::chooseFile);
    connect(RemoveButton, &QPushButton::clicked, this, &TPortSettingsForm::removeSelected);
    // textEdited fires only for the user's typing, so addPath() hides the message itself when it
    // clears the field.
    connect(PathEdit, &QLineEdit::textEdited, PathProblem, &QLabel::hide);
}

PortOptions TPortSettingsForm::options() const
{
    PortOptions options;
    // If none of the three other buttons is checked, the result is AsPort.
    options.flowControl = FlowNone->isChecked()      ? FlowControl::None
                          : FlowRtsCts->isChecked()  ? FlowControl::RtsCts
                          : FlowXonXoff->isChecked() ? FlowControl::XonXoff
                                                     : FlowControl::AsPort;
    options.linesAtConnect = LinesFromBoxes->isChecked() ? LinesAtConnect::FromBoxes : LinesAtConnect::AsPort;
    for (int row = 0; row < ExtraPortsList->count(); ++row)
        options.extraPorts.push_back(ExtraPortsList->item(row)->text().toStdString());
    options.reconnect = ReconnectBox->isChecked();
    options.remember = RememberBox->isChecked();
    options.breakMs = BreakLength->value();
    options.send.charDelayMs = CharDelay->value();
    options.send.lineDelayMs = LineDelay->value();
    // An index of -1, meaning no choice, becomes 0 rather than an invalid LineEnding.
    options.send.lineEnding = static_cast<LineEnding>(std::max(0, LineEndingList->currentIndex()));
    return options;
}

// A path typed but not yet added is taken in by OK as well. If it is rejected, the dialog stays
// open with the reason shown; an empty field is no obstacle.
void TPortSettingsForm::accept()
{
    if (!PathEdit->text().isEmpty() && !addPath(PathEdit->text()))
        return;
    QDialog::accept();
}

// Returns false, keeping the typed text, if the path has a problem. A path already listed is not
// added twice: its existing row is selected and the call still succeeds.
bool TPortSettingsForm::addPath(const QString &path)
{
    if (const std::optional<std::string> problem = ExtraPortPathProblem(path.toStdString())) {
        PathProblem->setText(QString::fromStdString(*problem));
        PathProblem->show();
        return false;
    }
    PathProblem->hide();
    PathEdit->clear();
    const QList<QListWidgetItem *> listed = ExtraPortsList->findItems(path, Qt::MatchExactly);
    if (listed.isEmpty())
        ExtraPortsList->addItem(path);
    ExtraPortsList->setCurrentItem(listed.isEmpty() ? ExtraPortsList->item(ExtraPortsList->count() - 1)
                                                    : listed.constFirst());
    return true;
}

void TPortSettingsForm::addTypedPath()
{
    if (addPath(PathEdit->text()))
        PathEdit->setFocus();
}

void TPortSettingsForm::chooseFile()
{
    const QString path = chooseFile_(this);
    if (!path.isEmpty())
        addPath(path);
}

void TPortSettingsForm::removeSelected()
{
    // Deleting an item also takes it out of its list, and with no current item this deletes null,
    // which does nothing.
    delete ExtraPortsList->currentItem();
}

// Returns true only if the extra port list changed, so false covers both cancelling and other
// edits, which are still saved. The lists must be compared before options is overwritten.
bool EditPortOptions(PortOptions &options, ConfigFile &config, QWidget *parent)
{
    TPortSettingsForm form(options, parent);
    if (form.exec() != QDialog::Accepted)
        return false;
    const bool relist = form.options().extraPorts != options.extraPorts;
    options = form.options();
    StorePortOptions(config, options);
    config.save();
    return relist;
}
