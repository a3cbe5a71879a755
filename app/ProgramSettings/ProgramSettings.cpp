/*
 * Edits the console, log and typing settings in a fixed-size dialog. The constructor copies the
 * given options into the controls, and the three getters build fresh option values from them, so
 * the caller's originals are untouched. Combo box indexes are cast to and from enum values, which
 * ties the order of entries to the enums. updateOk() guards the OK button.
 */
#include "app/ProgramSettings/ProgramSettings.h"

#include <QFileDialog>
#include <QFontMetrics>
#include <QPushButton>

#include <algorithm>

// For callers without typing options: the controls start from the defaults, which typingOptions()
// then reports unless the user edits them.
TProgramSettingsForm::TProgramSettingsForm(const ConsoleOptions &console, const LogOptions &log, QWidget *parent)
    : TProgramSettingsForm(console, log, TypingOptions(), parent)
{
}

TProgramSettingsForm::TProgramSettingsForm(const ConsoleOptions &console, const LogOptions &log,
                                           const TypingOptions &typing, QWidget *parent)
    : QDialog(parent)
{
    setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::WindowModal);
    Buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("ОК"));
    Buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    // Each list holds its entries in the order of the values they stand for.
    ViewBox->setCurrentIndex(static_cast<int>(console.view));
    TimestampsBox->setChecked(console.timestamps);
    LogBox->setChecked(log.enabled);
    LogFileEdit->setText(QString::fromStdString(log.file));
    LogFormatBox->setCurrentIndex(static_cast<int>(log.format));
    EnterSendsBox->setCurrentIndex(static_cast<int>(console.enterSends));
    EncodingBox->setCurrentIndex(static_cast<int>(console.encoding));
    TypingModeBox->setCurrentIndex(static_cast<int>(typing.mode));
    // Set before the value, since a spin box would cut a longer history to its current maximum.
    HistorySizeBox->setMaximum(static_cast<int>(kHistorySizeMax));
    HistorySizeBox->setValue(static_cast<int>(typing.historySize));
    EscapesBox->setChecked(typing.escapes);

    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(LogFileButton, &QToolButton::clicked, this, &TProgramSettingsForm::chooseLogFile);
    connect(LogBox, &QCheckBox::toggled, this, &TProgramSettingsForm::updateOk);
    connect(LogFileEdit, &QLineEdit::textChanged, this, &TProgramSettingsForm::updateOk);
    // Sets the button's first state whether or not filling the fields has fired the signals
    // connected above.
    updateOk();
    ViewBox->setFocus();
    // The field is made wide enough for its hint: the window's size is fixed.
    // Its size hint has room for 17 "x"; room for the hint instead.
    const QFontMetrics metrics(LogFileEdit->font());
    // For example, a size hint of 150, an "x" of 7 pixels and a hint text of 200 give 150 - 119 +
    // 200 + 1 = 232.
    const int hintWidth = LogFileEdit->sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x')) +
                          metrics.horizontalAdvance(LogFileEdit->placeholderText()) + 1;
    LogFileEdit->setMinimumWidth(std::max(LogFileEdit->minimumWidth(), hintWidth));
    // Must follow the widening above, because the dialog's size hint takes in the field's minimum
    // width.
    setFixedSize(sizeHint());
}

ConsoleOptions TProgramSettingsForm::consoleOptions() const
{
    ConsoleOptions options;
    options.view = static_cast<ConsoleView>(ViewBox->currentIndex());
    options.timestamps = TimestampsBox->isChecked();
    options.enterSends = static_cast<EnterSends>(EnterSendsBox->currentIndex());
    options.encoding = static_cast<TextEncoding>(EncodingBox->currentIndex());
    return options;
}

LogOptions TProgramSettingsForm::logOptions() const
{
    LogOptions options;
    options.enabled = LogBox->isChecked();
    options.file = LogFileEdit->text().toStdString();
    options.format = static_cast<LogFormat>(LogFormatBox->currentIndex());
    return options;
}

TypingOptions TProgramSettingsForm::typingOptions() const
{
    TypingOptions options;
    options.mode = static_cast<TypingMode>(TypingModeBox->currentIndex());
    options.historySize = static_cast<std::size_t>(HistorySizeBox->value());
    options.escapes = EscapesBox->isChecked();
    return options;
}

// Cancelling yields an empty name and leaves the field alone. A new name fires textChanged, which
// runs updateOk().
void TProgramSettingsForm::chooseLogFile()
{
    // The log is appended to, so an existing file is no reason to ask.
    const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Файл для записи"), LogFileEdit->text(),
                                                      QString(), nullptr, QFileDialog::DontConfirmOverwrite);
    if (!file.isEmpty())
        LogFileEdit->setText(file);
}

// OK is refused only when logging is on without a file name; with logging off an empty name is
// accepted.
void TProgramSettingsForm::updateOk()
{
    Buttons->button(QDialogButtonBox::Ok)->setEnabled(!LogBox->isChecked() || !LogFileEdit->text().isEmpty());
}
