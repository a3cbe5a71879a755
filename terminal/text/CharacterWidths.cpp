/*
 * Measures a character's width when first asked and answers from a cache after that.
 */
#include "terminal/text/CharacterWidths.h"

const GlyphWidth &CharacterWidths::measured(char32_t character)
{
    if (character >= 0x10000) {
        auto found = beyond_.find(character);
        if (found == beyond_.end())
            found = beyond_.emplace(character, measure_(character)).first;
        return found->second;
    }
    Entry *entry = &dense_[0];
    if (character < kDense) {
        entry = &dense_[character];
    } else {
        // U+4E2D is entry 2D of page 4E; a page is made at its first use.
        std::unique_ptr<Page> &page = pages_[character >> 8];
        if (!page)
            page = std::make_unique<Page>();
        entry = &page->entries[character & 0xFF];
    }
    if (!entry->measured) {
        entry->width = measure_(character);
        entry->measured = true;
    }
    return entry->width;
}
