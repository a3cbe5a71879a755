/*
 * Keeps rows that left the screen in packed form, oldest first, and drops the oldest once the row
 * or byte limit is passed. push writes a row as UTF-8 text plus a list of pen changes and row
 * reads that format back, so the two must change together. bytes_ is the sum of BytesOf over the
 * kept rows, and whatever adds or removes a row must adjust it.
 */
#include "terminal/screen/Scrollback.h"

#include "platform/Utf8.h"
#include "terminal/screen/CellMarks.h"

Scrollback::Scrollback(std::size_t maxRows, std::size_t maxBytes) : maxRows_(maxRows), maxBytes_(maxBytes) {}

std::size_t Scrollback::BytesOf(const PackedRow &row)
{
    return sizeof(PackedRow) + row.text.capacity() + row.pens.capacity() * sizeof(row.pens[0]);
}

void Scrollback::push(const ScreenRow &row)
{
    if (maxRows_ == 0)
        return;
    const ScreenCell *cells = row.cells.data();
    std::size_t used = row.cells.size();
    const CellPen blank;
    // Trailing blanks in the default pen are dropped, so a row can come back with fewer cells than
    // it had. Blanks in another pen stay, or their background would be lost.
    while (used > 0 && cells[used - 1].character == 0 && cells[used - 1].pen == blank)
        --used;
    PackedRow packed;
    packed.continued = row.continued;
    // A row a flood leaves is ASCII in one pen: its cells are its bytes
    // (0 for a blank cell too), written in place until the first that is not.
    packed.text.resize(used);
    char *const ascii = packed.text.data();
    CellPen pen;
    std::size_t col = 0;
    while (col < used && cells[col].character < 0x80 && cells[col].marks == 0 && cells[col].pen == pen) {
        ascii[col] = char(cells[col].character);
        ++col;
    }
    packed.text.resize(col);
    for (; col < used; ++col) {
        const ScreenCell &cell = cells[col];
        // A wide character keeps its two columns: U+4E2D is packed as three bytes of UTF-8, then
        // \1 for its tail.
        if (cell.character == kWideTail)
            packed.text += '\1';
        else if (cell.character < 0x80)
            packed.text += char(cell.character);
        else
            AppendUtf8(packed.text, cell.character);
        if (cell.marks != 0) {
            for (const char32_t mark : CellMarks(row, cell)) {
                packed.text += kMarkFollows;
                AppendUtf8(packed.text, mark);
            }
        }
        // Only changes are noted: "ab" plain then "cd" bold gives one entry, at column 2. Columns
        // before the first entry have the default pen.
        if (cell.pen != pen) {
            pen = cell.pen;
            packed.pens.emplace_back(std::uint16_t(col), pen);
        }
    }
    packed.text.shrink_to_fit();
    packed.pens.shrink_to_fit();
    // BytesOf counts capacity, so it is taken after the shrinking; the same figure is subtracted
    // when the row leaves.
    bytes_ += BytesOf(packed);
    rows_.push_back(std::move(packed));
    // A row that is over maxBytes_ by itself goes too, leaving the scrollback empty.
    while (!rows_.empty() && (rows_.size() > maxRows_ || bytes_ > maxBytes_)) {
        bytes_ -= BytesOf(rows_.front());
        rows_.pop_front();
    }
}

ScreenRow Scrollback::row(std::size_t index) const
{
    const PackedRow &packed = rows_[index];
    ScreenRow row;
    row.continued = packed.continued;
    std::size_t nextPen = 0;
    CellPen pen;
    for (std::size_t at = 0; at < packed.text.size();) {
        const std::size_t col = row.cells.size();
        if (nextPen < packed.pens.size() && packed.pens[nextPen].first == col)
            pen = packed.pens[nextPen++].second;
        ScreenCell cell;
        cell.pen = pen;
        const char byte = packed.text[at];
        if (byte == '\0' || byte == '\1') {
            cell.character = byte == '\0' ? 0 : kWideTail;
            ++at;
        } else {
            const Utf8Character decoded = DecodeUtf8(packed.text.data() + at, packed.text.size() - at);
            cell.character = decoded.character;
            at += decoded.length;
        }
        std::u32string marks;
        while (at < packed.text.size() && packed.text[at] == kMarkFollows) {
            const Utf8Character mark = DecodeUtf8(packed.text.data() + at + 1, packed.text.size() - at - 1);
            marks += mark.character;
            at += 1 + mark.length;
        }
        row.cells.push_back(cell);
        // The marks are set by column, so the cell has to be in the row first.
        if (!marks.empty())
            SetCellMarks(row, int(col), std::move(marks));
    }
    return row;
}

ScreenRow Scrollback::takeNewest()
{
    // There must be at least one row. It is unpacked before its packed form is removed.
    ScreenRow newest = row(rows_.size() - 1);
    bytes_ -= BytesOf(rows_.back());
    rows_.pop_back();
    return newest;
}

void Scrollback::clear()
{
    rows_.clear();
    rows_.shrink_to_fit();
    bytes_ = 0;
}
