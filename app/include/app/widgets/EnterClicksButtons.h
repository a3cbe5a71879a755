#pragma once
class QWidget;

// Enter, the keypad's too, clicks the push button that has the focus, as the
// focused button takes Enter on Windows; no button becomes a default button.
void LetEnterClickButtons(QWidget &window);
