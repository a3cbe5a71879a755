/*
 * Gives line edits a Russian context menu in place of Qt's own. UseEditMenu routes the request to
 * ShowEditMenu, which builds the menu anew each time and enables its entries by the field's state
 * at that moment.
 */
#include "app/widgets/EditMenu.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>

namespace {

void ShowEditMenu(QLineEdit &edit, const QPoint &globalPos)
{
    const bool editable = !edit.isReadOnly();
    const bool selected = edit.hasSelectedText();
    // Owned by the window, not the field: the field's style sheet would colour it.
    QMenu menu(edit.window());
    menu.setObjectName(QStringLiteral("EditMenu"));
    const auto add = [&](const char *text, bool enabled, auto act) {
        menu.addAction(QString::fromUtf8(text), &edit, act)->setEnabled(enabled);
    };
    add("Отменить", editable && edit.isUndoAvailable(), &QLineEdit::undo);
    menu.addSeparator();
    add("Вырезать", editable && selected, &QLineEdit::cut);
    add("Копировать", selected, &QLineEdit::copy);
    add("Вставить", editable && !QGuiApplication::clipboard()->text().isEmpty(), &QLineEdit::paste);
    add("Удалить", editable && selected, &QLineEdit::del);
    menu.addSeparator();
    // Off when nothing is left to select: the text is empty or already selected whole.
    add("Выделить все", !edit.text().isEmpty() && edit.selectedText() != edit.text(), &QLineEdit::selectAll);
    // exec returns once the menu has closed, so the menu can live on the stack.
    menu.exec(globalPos);
}

} // namespace

void UseEditMenu(QLineEdit &edit)
{
    edit.setContextMenuPolicy(Qt::CustomContextMenu);
    // The position is relative to the field, while the menu opens at screen coordinates.
    QObject::connect(&edit, &QWidget::customContextMenuRequested, &edit,
                     [&edit](const QPoint &pos) { ShowEditMenu(edit, edit.mapToGlobal(pos)); });
}
