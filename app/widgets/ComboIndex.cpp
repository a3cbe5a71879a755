/*
 * Finds the entry whose text the combo shows, as typing can leave currentIndex behind; -1 without
 * a match.
 */
#include "app/widgets/ComboIndex.h"

#include <QComboBox>

int SelectedIndex(const QComboBox *combo)
{
    const int index = combo->currentIndex();
    if (index >= 0 && combo->itemText(index) == combo->currentText())
        return index;
    return combo->findText(combo->currentText(), Qt::MatchExactly);
}
