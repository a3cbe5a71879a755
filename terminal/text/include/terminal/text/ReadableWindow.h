#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What a screen reader reads of a console view: the rows it shows and a margin
// around them, as plain text, never the whole history. Offsets count UTF-16
// code units of text.
struct ReadableWindow {
    std::u16string text;
    // Where each row begins in text, in order; the first is 0. A row that
    // ends a line ends with its "\n"; a wrapped row goes on in the next.
    std::vector<std::size_t> rowStarts;
    // What each row shows, the same key for the same row wherever it stands
    // in the window (in the console: its first byte's offset in the history),
    // so that a window that slid is told from one whose text changed.
    std::vector<std::int64_t> rowKeys;
    // The caret kept within the window, and the selection's part in it
    // (start == end when none of it is).
    std::size_t caret = 0;
    std::size_t selectionStart = 0;
    std::size_t selectionEnd = 0;
};

struct TextSpan {
    std::size_t start = 0;
    std::size_t end = 0;
    bool operator==(const TextSpan &other) const { return start == other.start && end == other.end; }
};

enum class TextUnit { Character, Word, Line, Paragraph, Whole };

// The unit of text that holds offset (the last one for the text's end):
// a character (a surrogate pair whole); a word with the spaces after it (and
// any spaces before the text's first word as a unit of their own); a row;
// a paragraph, up to and with its "\n"; or all of the text.
TextSpan TextUnitAt(const ReadableWindow &window, std::size_t offset, TextUnit unit);

// How a window's text became another's: first `dropped` characters go from
// the start (rows that slid out at the top), then, in what is left, `removed`
// characters at `position` give way to `inserted` characters of the new text.
struct WindowChange {
    std::size_t dropped = 0;
    std::size_t position = 0;
    std::size_t removed = 0;
    std::size_t inserted = 0;
    bool isEmpty() const { return dropped == 0 && removed == 0 && inserted == 0; }
};

WindowChange ChangeBetween(const ReadableWindow &before, const ReadableWindow &after);
