#pragma once
class QWidget;

// Asks whether to leave the program. False only for an explicit No; a box closed
// without an answer lets the close go on.
bool ConfirmExit(QWidget *parent);
