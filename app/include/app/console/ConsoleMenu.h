#pragma once
#include <functional>

class QAction;
class QPoint;
class QWidget;

// The console's context menu, "Копировать", "Выделить все" with their
// shortcuts working in the console whether or not the menu is open, and
// "Вставить", "Отправить файл…", "Принять файл…" and "Послать BREAK", which
// the window shows, enables and handles, and "Сообщить размер", which the
// terminal view shows.
class ConsoleMenu {
public:
    ConsoleMenu(QWidget &console, std::function<void()> copy, std::function<void()> selectAll);

    // Opens the menu at a point of the screen; "Копировать" only with something to copy.
    void exec(const QPoint &at, bool canCopy);
    QAction *sendBreakAction() const { return sendBreak_; }
    QAction *reportSizeAction() const { return reportSize_; }
    QAction *pasteAction() const { return paste_; }
    QAction *sendFileAction() const { return sendFile_; }
    QAction *receiveFileAction() const { return receiveFile_; }

private:
    QWidget &console_;
    QAction *copy_;
    QAction *selectAll_;
    QAction *sendBreak_;
    QAction *reportSize_;
    QAction *paste_;
    QAction *sendFile_;
    QAction *receiveFile_;
};
