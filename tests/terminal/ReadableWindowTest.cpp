/*
 * Checks two things done with a window of console rows: finding the text unit around an offset,
 * and describing how one window became the next. Rows builds the windows with a start offset and a
 * lasting key for each row. The keys let a row be recognised after the window has slid, even when
 * other rows hold the same text.
 */
#include "terminal/text/ReadableWindow.h"

#include <gtest/gtest.h>

namespace {

// Rows keyed by where they begin, as the console keys them by their first byte.
ReadableWindow Rows(std::initializer_list<std::u16string> rows, std::int64_t firstKey = 0)
{
    // Each key is firstKey plus the text length before the row, so "b\n" and "c\n" from key 2 get
    // keys 2 and 4. Windows whose keys overlap share those rows.
    ReadableWindow window;
    std::int64_t key = firstKey;
    for (const std::u16string &row : rows) {
        window.rowStarts.push_back(window.text.size());
        window.rowKeys.push_back(key);
        window.text += row;
        key += std::int64_t(row.size());
    }
    return window;
}

// The span is half open, so its length is end minus start.
std::u16string Unit(const ReadableWindow &window, std::size_t offset, TextUnit unit)
{
    const TextSpan span = TextUnitAt(window, offset, unit);
    return window.text.substr(span.start, span.end - span.start);
}

} // namespace

TEST(ReadableWindowTest, UnitsAtAnOffset)
{
    // "  abc de" wraps after "ab"; the line ends with "\n", then "ф\U0001F600 g".
    const ReadableWindow window = Rows({u"  ab", u"c de\n", u"ф\U0001F600 g"});
    // The rows start at offsets 0, 4 and 9, and the emoji fills 10 and 11. A word takes the white
    // space after it and may cross a wrap: "abc " covers 2 to 5. Leading spaces are a unit of
    // their own, either half of a surrogate pair gives the whole character, and an offset past the
    // end gives the last unit.
    struct Case {
        std::size_t offset;
        TextUnit unit;
        std::u16string expected;
    };
    const Case cases[] = {
        {0, TextUnit::Word, u"  "},
        {1, TextUnit::Word, u"  "},
        {2, TextUnit::Word, u"abc "},
        {5, TextUnit::Word, u"abc "},
        {6, TextUnit::Word, u"de\n"},
        {8, TextUnit::Word, u"de\n"},
        {9, TextUnit::Word, u"ф\U0001F600 "},
        {13, TextUnit::Word, u"g"},
        {99, TextUnit::Word, u"g"},
        {3, TextUnit::Line, u"  ab"},
        {4, TextUnit::Line, u"c de\n"},
        {8, TextUnit::Line, u"c de\n"},
        {9, TextUnit::Line, u"ф\U0001F600 g"},
        {3, TextUnit::Paragraph, u"  abc de\n"},
        {11, TextUnit::Paragraph, u"ф\U0001F600 g"},
        {10, TextUnit::Character, u"\U0001F600"},
        {11, TextUnit::Character, u"\U0001F600"},
        {12, TextUnit::Character, u" "},
        {5, TextUnit::Whole, u"  abc de\nф\U0001F600 g"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Unit(window, c.offset, c.unit), c.expected) << c.offset << " unit " << int(c.unit);
}

// Without text the span is empty whatever the offset, even one past the end.
TEST(ReadableWindowTest, AnEmptyWindowHasOnlyEmptyUnits)
{
    EXPECT_EQ(TextUnitAt(ReadableWindow(), 0, TextUnit::Line), TextSpan());
    EXPECT_EQ(TextUnitAt(ReadableWindow(), 3, TextUnit::Word), TextSpan());
}

TEST(ReadableWindowTest, ChangesBetweenWindows)
{
    struct Case {
        const char *what;
        ReadableWindow before;
        ReadableWindow after;
        WindowChange expected;
    };
    // The expected numbers are dropped, position, removed and inserted. Sliding "a\nb\n" to
    // "b\nc\n" drops 2 units from the front, then inserts 2 at position 2 of what remains.
    // Scrolling up drops nothing and replaces 3 units, because the final "\n" is common to both
    // texts and stays.
    const Case cases[] = {
        {"the same", Rows({u"a\n", u"b\n"}), Rows({u"a\n", u"b\n"}), {0, 4, 0, 0}},
        {"a line below", Rows({u"a\n", u"b\n"}), Rows({u"a\n", u"b\n", u"c\n"}), {0, 4, 0, 2}},
        {"the last row grew", Rows({u"a\n", u"b"}), Rows({u"a\n", u"bcd"}), {0, 3, 0, 2}},
        {"slid by a row", Rows({u"a\n", u"b\n"}), Rows({u"b\n", u"c\n"}, 2), {2, 2, 0, 2}},
        {"slid by two, one new", Rows({u"a\n", u"b\n", u"c\n"}), Rows({u"c\n", u"d\n"}, 4), {4, 2, 0, 2}},
        {"scrolled up a row", Rows({u"b\n", u"c\n"}, 2), Rows({u"a\n", u"b\n"}), {0, 0, 3, 3}},
        {"all new", Rows({u"a\n"}), Rows({u"xy\n"}, 50), {0, 0, 1, 2}},
        {"emptied", Rows({u"a\n", u"b\n"}), ReadableWindow(), {0, 0, 4, 0}},
        {"rows of the same text", Rows({u"a\n"}), Rows({u"a\n", u"a\n"}), {0, 2, 0, 2}},
    };
    for (const Case &c : cases) {
        const WindowChange change = ChangeBetween(c.before, c.after);
        EXPECT_EQ(change.dropped, c.expected.dropped) << c.what;
        EXPECT_EQ(change.position, c.expected.position) << c.what;
        EXPECT_EQ(change.removed, c.expected.removed) << c.what;
        EXPECT_EQ(change.inserted, c.expected.inserted) << c.what;
        // Applied to the text before, the change gives the text after.
        std::u16string text = c.before.text.substr(change.dropped);
        // The position counts from after the dropped text, so it is also the place in the new text
        // where the inserted part begins.
        text.replace(change.position, change.removed, c.after.text.substr(change.position, change.inserted));
        EXPECT_EQ(text, c.after.text) << c.what;
    }
}
