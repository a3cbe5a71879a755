#pragma once
#include <functional>

class QWidget;

// What a test waits for: a modal box, or a popup menu such as a context menu.
enum class Opens { ModalBox, PopupMenu };

// Runs open, and answer on the box or menu it opens as soon as that is shown,
// from inside its own event loop, the way a user would answer it. Returns
// whether anything opened; answer must close what it was given.
bool AnswerWhatOpens(Opens kind, const std::function<void()> &open, const std::function<void(QWidget *)> &answer);
