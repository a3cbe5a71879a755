#pragma once
class QLineEdit;

// Gives a text field the standard context menu of a Windows edit field, in
// Russian and in the normal menu colours whatever the field's own: each entry
// enabled as the field's state allows, so a read-only field offers only copying
// and selecting.
void UseEditMenu(QLineEdit &edit);
