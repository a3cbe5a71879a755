#pragma once

#include <cstddef>

// A selection in a text of bytes: where it was begun (the anchor) and where it
// now ends (the caret), either way round. Offsets count bytes.
class TextSelection {
public:
    std::size_t anchor() const { return anchor_; }
    std::size_t caret() const { return caret_; }
    std::size_t start() const { return anchor_ < caret_ ? anchor_ : caret_; }
    std::size_t length() const { return anchor_ < caret_ ? caret_ - anchor_ : anchor_ - caret_; }
    std::size_t end() const { return start() + length(); }
    bool isEmpty() const { return anchor_ == caret_; }

    // length bytes from start, both kept within a text of size bytes; the
    // caret at the end.
    void select(std::size_t start, std::size_t length, std::size_t size);
    // Nothing selected, the caret at offset.
    void collapseTo(std::size_t offset);
    // The caret moves to offset; the anchor stays, so the selection grows or shrinks.
    void extendTo(std::size_t offset);

    // A selection made by dragging begins at offset, or grows to it from its
    // anchor; while it is dragged, extendTo follows the pointer.
    void beginDrag(std::size_t offset, bool extend);
    void endDrag() { dragged_ = false; }
    bool isDragged() const { return dragged_; }

private:
    std::size_t anchor_ = 0;
    std::size_t caret_ = 0;
    bool dragged_ = false;
};
