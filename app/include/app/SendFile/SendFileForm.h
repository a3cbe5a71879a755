#pragma once
#include "terminal/send/SendMode.h"
#include "ui_SendFileForm.h"

#include <QDialog>

// "Отправить файл…": which file, and how to send it. ОК waits for a file name.
class TSendFileForm : public QDialog, private Ui::TSendFileForm {
    Q_OBJECT
public:
    TSendFileForm(SendMode mode, QWidget *parent = nullptr);

    QString path() const { return FileEdit->text(); }
    SendMode mode() const { return static_cast<SendMode>(ModeList->currentIndex()); }

private:
    void browse();
    void updateOk();
};
