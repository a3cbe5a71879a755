#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

class CharacterWidths;

// How wide each byte's glyph is, in 1/64 pixels, and how wide a row may be.
struct RowMetrics {
    std::array<std::int32_t, 256> advance{};
    // How far a glyph reaches beyond its advance (a negative right bearing).
    std::array<std::int32_t, 256> overhang{};
    std::int32_t tabStop = 0;
    std::int32_t width = 0;
    // For UTF-8 text, the widths of its characters of several bytes; the
    // tables above then hold the bytes 00-7F and the mark of a byte that
    // begins no character. None for an encoding of one byte per character.
    CharacterWidths *characters = nullptr;
};

// Rows of bytes wrapped at metrics.width: each holds as many glyphs as fit, at
// least one, broken after its last space or tab when it has one and anywhere
// otherwise, never inside a character; spaces and tabs at a row's end hang
// past the width. A UTF-8 sequence cut off at `until` counts as malformed.

// One row: where the next begins (`until` when the bytes up to `until` all
// fit), and how wide its glyphs reach, without the spaces that hang.
struct Row {
    std::size_t next = 0;
    std::int32_t width = 0;
};

// The row that begins at `from`.
Row RowFrom(const RowMetrics &metrics, const char *bytes, std::size_t from, std::size_t until);

// Where the last row of the bytes from `from` to `until` begins (`from` when
// there are none).
std::size_t LastRowStart(const RowMetrics &metrics, const char *bytes, std::size_t from, std::size_t until);
