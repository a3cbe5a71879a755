#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

// How wide each byte's glyph is, in 1/64 pixels, and how wide a row may be.
struct RowMetrics {
    std::array<std::int32_t, 256> advance{};
    // How far a glyph reaches beyond its advance (a negative right bearing).
    std::array<std::int32_t, 256> overhang{};
    std::int32_t tabStop = 0;
    std::int32_t width = 0;
};

// Rows of bytes wrapped at metrics.width: each holds as many glyphs as fit, at
// least one, broken after its last space or tab when it has one and anywhere
// otherwise; spaces and tabs at a row's end hang past the width.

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
