/*
 * Asks for a file to send and a send mode, with OK available only while the file field has text.
 * Typing and browsing both end in textChanged, which runs updateOk().
 */
#include "app/SendFile/SendFileForm.h"

#include <QFileDialog>

TSendFileForm::TSendFileForm(SendMode mode, QWidget *parent) : QDialog(parent)
{
    setupUi(this);
    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    ModeList->setCurrentIndex(static_cast<int>(mode));
    connect(OkButton, &QPushButton::clicked, this, &TSendFileForm::accept);
    connect(CancelButton, &QPushButton::clicked, this, &TSendFileForm::reject);
    connect(BrowseButton, &QPushButton::clicked, this, &TSendFileForm::browse);
    connect(FileEdit, &QLineEdit::textChanged, this, &TSendFileForm::updateOk);
    // An initially empty field has fired no textChanged, so the button is set here.
    updateOk();
}

void TSendFileForm::browse()
{
    const QString chosen = QFileDialog::getOpenFileName(this, QStringLiteral("Отправить файл"), FileEdit->text());
    // Cancelling the file dialog keeps the earlier name.
    if (!chosen.isEmpty())
        FileEdit->setText(chosen);
}

void TSendFileForm::updateOk()
{
    OkButton->setEnabled(!FileEdit->text().isEmpty());
}
