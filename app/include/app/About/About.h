#pragma once
#include "ui_About.h"

#include <QDialog>

class QKeyEvent;

// A one-screen guide to the main window: its picture with seven labels naming
// its parts. It takes no input; only its title bar closes it.
class TAboutForm : public QDialog, private Ui::TAboutForm {
    Q_OBJECT
public:
    explicit TAboutForm(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
