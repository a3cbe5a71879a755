/*
 * Holds the console's actions and builds its context menu from them. The actions live as long as
 * the console widget, which is their parent, while the menu is made anew on each exec(). What it
 * offers follows the visibility set on the actions: the optional ones start hidden and appear once
 * their owner shows them.
 */
#include "app/console/ConsoleMenu.h"

#include <QAction>
#include <QMenu>

ConsoleMenu::ConsoleMenu(QWidget &console, std::function<void()> copy, std::function<void()> selectAll)
    : console_(console), copy_(new QAction(QStringLiteral("Копировать"), &console)),
      selectAll_(new QAction(QStringLiteral("Выделить все"), &console)),
      sendBreak_(new QAction(QStringLiteral("Послать BREAK"), &console)),
      reportSize_(new QAction(QStringLiteral("Сообщить размер"), &console)),
      paste_(new QAction(QStringLiteral("Вставить"), &console)),
      sendFile_(new QAction(QStringLiteral("Отправить файл…"), &console)),
      receiveFile_(new QAction(QStringLiteral("Принять файл…"), &console))
{
    reportSize_->setObjectName(QStringLiteral("reportSizeAction"));
    reportSize_->setVisible(false);
    paste_->setObjectName(QStringLiteral("pasteAction"));
    paste_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    sendFile_->setObjectName(QStringLiteral("sendFileAction"));
    receiveFile_->setObjectName(QStringLiteral("receiveFileAction"));
    // These start both hidden and disabled, so showing one is not enough to make it usable.
    for (QAction *action : {paste_, sendFile_, receiveFile_}) {
        action->setEnabled(false);
        action->setVisible(false);
    }
    sendBreak_->setObjectName(QStringLiteral("sendBreakAction"));
    sendBreak_->setEnabled(false);
    // A pane on its own has no port: the window shows it.
    sendBreak_->setVisible(false);
    copy_->setObjectName(QStringLiteral("copyAction"));
    copy_->setShortcut(QKeySequence::Copy);
    // The console is the context object, so the connection ends with it and the callback cannot
    // run on a destroyed pane.
    QObject::connect(copy_, &QAction::triggered, &console, std::move(copy));
    selectAll_->setObjectName(QStringLiteral("selectAllAction"));
    selectAll_->setShortcut(QKeySequence::SelectAll);
    QObject::connect(selectAll_, &QAction::triggered, &console, std::move(selectAll));
}

void ConsoleMenu::exec(const QPoint &at, bool canCopy)
{
    // Set afresh at each opening, since the selection may have changed since the last one.
    copy_->setEnabled(canCopy);
    QMenu menu(&console_);
    menu.addAction(copy_);
    menu.addSeparator();
    if (paste_->isVisible())
        menu.addAction(paste_);
    menu.addAction(selectAll_);
    if (reportSize_->isVisible()) {
        menu.addSeparator();
        menu.addAction(reportSize_);
    }
    // The visibility of sendFile_ decides for both file actions, so the two are to be shown and
    // hidden together.
    if (sendFile_->isVisible()) {
        menu.addSeparator();
        menu.addAction(sendFile_);
        menu.addAction(receiveFile_);
    }
    if (sendBreak_->isVisible()) {
        menu.addSeparator();
        menu.addAction(sendBreak_);
    }
    // Takes a global position and returns only when the menu has closed.
    menu.exec(at);
}
