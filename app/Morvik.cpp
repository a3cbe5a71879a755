/*
 * Builds an empty main window, passing the parent to Qt.
 */
#include "Morvik.h"

TForm_Morvik::TForm_Morvik(QWidget *parent) : QMainWindow(parent) {}
