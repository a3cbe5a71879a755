/*
 * Moves the anchor and caret of a selection; only select limits them to the text's size.
 */
#include "terminal/text/TextSelection.h"

#include <algorithm>

void TextSelection::select(std::size_t start, std::size_t length, std::size_t size)
{
    anchor_ = std::min(start, size);
    // Limiting length to what is left avoids a sum that could wrap round.
    caret_ = anchor_ + std::min(length, size - anchor_);
}

void TextSelection::collapseTo(std::size_t offset)
{
    anchor_ = caret_ = offset;
}

void TextSelection::extendTo(std::size_t offset)
{
    caret_ = offset;
}

void TextSelection::beginDrag(std::size_t offset, bool extend)
{
    if (extend)
        extendTo(offset);
    else
        collapseTo(offset);
    dragged_ = true;
}
