#pragma once
#include <functional>

class QWidget;

// Runs `answer` on the next modal box as soon as it is open, from inside its own
// event loop, the way a user would answer it.
void AnswerNextModal(std::function<void(QWidget *box)> answer);
