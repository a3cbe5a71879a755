#pragma once
class QComboBox;

// The entry the user has chosen: -1 when the field holds a text that is no entry,
// so a setting typed by hand is never taken for the entry chosen before.
int SelectedIndex(const QComboBox *combo);
