#pragma once
#include "terminal/keys/EntryField.h"

class QLineEdit;

// The field's text, caret and selection as the core sees them.
EntryField EntryFieldOf(const QLineEdit &edit);

// Puts the outcome into the field: the text only where it differs (writing it
// again would move the caret), then the caret and the selection.
void ShowEntryField(QLineEdit &edit, const EntryField &field);
