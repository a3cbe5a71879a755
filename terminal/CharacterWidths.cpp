/*
 * Measures a character on first use and keeps its width: in pages of 256 below 0x10000, made when
 * first touched, and in a map from there on.
 */
#include "terminal/CharacterWidths.h"

const GlyphWidth &CharacterWidths::of(char32_t character)
{
    if (character >= 0x10000) {
        auto found = beyond_.find(character);
        if (found == beyond_.end())
            found = beyond_.emplace(character, measure_(character)).first;
        return found->second;
    }
    std::unique_ptr<Page> &page = pages_[character >> 8];
    if (!page)
        page = std::make_unique<Page>();
    const std::size_t index = character & 0xFF;
    // The flag marks a measured slot, so even a zero width is kept.
    if (!page->measured[index]) {
        page->widths[index] = measure_(character);
        page->measured[index] = true;
    }
    return page->widths[index];
}
