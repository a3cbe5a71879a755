/*
 * Converts between a QLineEdit and an EntryField, in which caret and anchor are separate
 * positions.
 */
#include "app/entry/LineEditField.h"

#include <QLineEdit>

EntryField EntryFieldOf(const QLineEdit &edit)
{
    const auto caret = static_cast<std::size_t>(edit.cursorPosition());
    EntryField field{edit.text().toStdU16String(), caret, caret};
    if (edit.hasSelectedText()) {
        const auto start = static_cast<std::size_t>(edit.selectionStart());
        // The anchor is whichever end of the selection the caret is not at.
        field.anchor = caret == start ? static_cast<std::size_t>(edit.selectionEnd()) : start;
    }
    return field;
}

void ShowEntryField(QLineEdit &edit, const EntryField &field)
{
    if (EntryFieldOf(edit) == field)
        return;
    const QString text = QString::fromStdU16String(field.text);
    if (edit.text() != text)
        edit.setText(text);
    const int anchor = static_cast<int>(field.anchor);
    // A negative length puts the caret before the anchor: anchor 5, caret 2 gives -3.
    edit.setSelection(anchor, static_cast<int>(field.caret) - anchor);
}
