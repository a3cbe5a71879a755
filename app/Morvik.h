/*
 * Declares a main window type that adds only a constructor.
 */
#pragma once
#include <QMainWindow>

class TForm_Morvik : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm_Morvik(QWidget *parent = nullptr);
};
