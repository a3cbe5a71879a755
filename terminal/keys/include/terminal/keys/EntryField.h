#pragma once
// The entry field's text, caret and selection, and what a keystroke leaves in it.
#include <cstddef>
#include <string>

// Positions count UTF-16 code units, as the field does. The selection runs
// between anchor and caret; none when they are equal.
struct EntryField {
    std::u16string text;
    std::size_t anchor = 0;
    std::size_t caret = 0;

    bool operator==(const EntryField &other) const
    {
        return text == other.text && anchor == other.anchor && caret == other.caret;
    }
};

// The key handler's reset: any text but " " becomes " " with the caret at its
// start; a field already reading " " keeps its caret and selection.
EntryField ResetEntryField(const EntryField &field);

// The field's own handling of a key that passed the filter: its code page 1251
// character replaces the selection, or goes in at the caret, and the caret
// follows it. A read-only field stays as it is. Positions past the text count
// as its end.
EntryField TypeIntoEntryField(const EntryField &field, unsigned char key, bool readOnly);
