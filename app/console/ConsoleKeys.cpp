/*
 * Translates a key press into a console command without carrying it out; a key with no meaning
 * here gives an empty command.
 */
#include "app/console/ConsoleKeys.h"

#include <QKeyEvent>

ConsoleKeyCommand ConsoleKeyCommandOf(const QKeyEvent &key, qsizetype pageRows)
{
    if (key.matches(QKeySequence::Copy))
        return {ConsoleKeyCommand::Copy};
    // Ctrl+V alone stays off: it would paste into a device by a slip of the hand.
    if (key.keyCombination() == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_V))
        return {ConsoleKeyCommand::Paste};
    if (key.matches(QKeySequence::SelectAll))
        return {ConsoleKeyCommand::SelectAll};
    if (key.matches(QKeySequence::MoveToStartOfDocument))
        return {ConsoleKeyCommand::ToStart};
    if (key.matches(QKeySequence::MoveToEndOfDocument))
        return {ConsoleKeyCommand::ToEnd};
    // Reached only when no shortcut above matched. Modifiers are not looked at, so Shift+PageUp
    // scrolls like PageUp. Negative counts go up: with 24 rows to a page, PageUp gives -24.
    switch (key.key()) {
    case Qt::Key_PageUp:
        return {ConsoleKeyCommand::ScrollRows, -pageRows};
    case Qt::Key_PageDown:
        return {ConsoleKeyCommand::ScrollRows, pageRows};
    case Qt::Key_Up:
        return {ConsoleKeyCommand::ScrollRows, -1};
    case Qt::Key_Down:
        return {ConsoleKeyCommand::ScrollRows, 1};
    default:
        return {};
    }
}
