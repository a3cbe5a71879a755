#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

// How far a glyph advances and how far it reaches beyond its advance (a
// negative right bearing), in 1/64 pixels.
struct GlyphWidth {
    std::int32_t advance = 0;
    std::int32_t overhang = 0;
};

// The widths of the glyphs of a text of many characters, each measured the
// first time it is asked for: a text shows few of all there are.
class CharacterWidths {
public:
    explicit CharacterWidths(std::function<GlyphWidth(char32_t character)> measure) : measure_(std::move(measure)) {}

    // Inline for the characters of two bytes in UTF-8 (Cyrillic among them),
    // which a long line of them asks for at every character.
    const GlyphWidth &of(char32_t character)
    {
        if (character < kDense && dense_[character].measured)
            return dense_[character].width;
        return measured(character);
    }

private:
    static constexpr char32_t kDense = 0x800;

    struct Entry {
        GlyphWidth width;
        bool measured = false;
    };
    struct Page {
        std::array<Entry, 256> entries{};
    };

    const GlyphWidth &measured(char32_t character);

    std::function<GlyphWidth(char32_t)> measure_;
    std::array<Entry, kDense> dense_{};
    // The other 16-bit characters, by their upper byte.
    std::array<std::unique_ptr<Page>, 256> pages_;
    std::unordered_map<char32_t, GlyphWidth> beyond_;
};
