/*
 * Works out the entry field's next state as a new value, leaving the field it was given untouched.
 */
#include "terminal/keys/EntryField.h"

#include "platform/CodePage1251.h"

#include <algorithm>

EntryField ResetEntryField(const EntryField &field)
{
    if (field.text == u" ")
        return field;
    return {u" ", 0, 0};
}

EntryField TypeIntoEntryField(const EntryField &field, unsigned char key, bool readOnly)
{
    if (readOnly)
        return field;
    const std::size_t anchor = std::min(field.anchor, field.text.size());
    const std::size_t caret = std::min(field.caret, field.text.size());
    // With "12,3", anchor 3 and caret 1, typing 5 replaces two units from 1: "153", caret 2.
    const std::size_t from = std::min(anchor, caret);
    EntryField typed = field;
    typed.text.replace(from, std::max(anchor, caret) - from, 1, Cp1251ToUnicode(key));
    typed.anchor = typed.caret = from + 1;
    return typed;
}
