/*
 * Checks that a selection stays inside its text, and that its start and length come out right
 * whichever way it was made.
 */
#include "terminal/text/TextSelection.h"
#include "terminal/text/EncodedText.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(TextSelection, SelectKeepsWithinTheTextWithTheCaretAtTheEnd)
{
    struct Case {
        std::size_t start, length, size, wantStart, wantLength;
    };
    // Start 8 with length 5 in a text of 10 is cut to length 2, and start 12 moves back to 10 with
    // nothing selected. SIZE_MAX takes all there is.
    for (const Case &c : {Case{2, 3, 10, 2, 3}, Case{8, 5, 10, 8, 2}, Case{12, 5, 10, 10, 0}, Case{0, 0, 0, 0, 0},
                          Case{0, SIZE_MAX, 7, 0, 7}}) {
        TextSelection selection;
        selection.select(c.start, c.length, c.size);
        EXPECT_EQ(selection.start(), c.wantStart) << c.start << "+" << c.length << " of " << c.size;
        EXPECT_EQ(selection.length(), c.wantLength) << c.start << "+" << c.length << " of " << c.size;
        EXPECT_EQ(selection.caret(), c.wantStart + c.wantLength);
    }
}

TEST(TextSelection, ExtendingBackwardsSelectsFromTheCaretToTheAnchor)
{
    TextSelection selection;
    selection.collapseTo(8);
    // The anchor stays at 8 and the caret goes to 3, so the start is the smaller of the two.
    selection.extendTo(3);
    EXPECT_EQ(selection.start(), 3u);
    EXPECT_EQ(selection.length(), 5u);
    EXPECT_EQ(selection.anchor(), 8u);
    EXPECT_EQ(selection.caret(), 3u);

    // A double click selects the word around its offset.
    const char text[] = "one two_2 three";
    // Offset 6 is the "o" of two_2; the underscore and the digit belong to the word, and the end,
    // 9, is exclusive.
    const auto [start, end] = WordAround(TextEncoding::Cp1251, text, std::strlen(text), 6);
    selection.select(start, end - start, std::strlen(text));
    EXPECT_EQ(selection.start(), 4u);
    EXPECT_EQ(selection.end(), 9u);
}
