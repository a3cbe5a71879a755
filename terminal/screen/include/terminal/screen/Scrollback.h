#pragma once
// The rows that have left the top of the terminal's main screen, oldest
// first, packed as UTF-8 and runs of pens. Bounded both in rows and in the
// memory they take: beyond either, the oldest go.
#include "terminal/screen/ScreenCell.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

class Scrollback {
public:
    static constexpr std::size_t kDefaultRows = 100000;
    static constexpr std::size_t kDefaultBytes = std::size_t(64) << 20;

    explicit Scrollback(std::size_t maxRows = kDefaultRows, std::size_t maxBytes = kDefaultBytes);

    void push(const ScreenRow &row);
    // The row at index, 0 the oldest held, as wide as it was written (blank
    // cells of the default pen at its end left out).
    ScreenRow row(std::size_t index) const;
    // The newest row leaves the scrollback: the screen takes it back.
    ScreenRow takeNewest();
    std::size_t size() const { return rows_.size(); }
    // Roughly the memory the rows take.
    std::size_t bytes() const { return bytes_; }
    void clear();

private:
    struct PackedRow {
        // One character a cell: 00 for a blank one, 01 for a wide character's
        // second half; each of its marks after it, led by kMarkFollows.
        std::string text;
        // Where each pen begins; the default pen until the first.
        std::vector<std::pair<std::uint16_t, CellPen>> pens;
        bool continued = false;
    };
    static constexpr char kMarkFollows = '\2';
    static std::size_t BytesOf(const PackedRow &row);

    std::deque<PackedRow> rows_;
    std::size_t maxRows_;
    std::size_t maxBytes_;
    std::size_t bytes_ = 0;
};
