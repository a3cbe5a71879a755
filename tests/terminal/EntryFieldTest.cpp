/*
 * Checks the two steps a key press takes in an entry field: a reset that turns the field into a
 * single space, then typing, which replaces the selection or inserts at the caret. Both take a
 * field and return the new one, so the last test can chain them as a handler would.
 */
#include "terminal/keys/EntryField.h"

#include <gtest/gtest.h>

namespace {
// Writes the text, then anchor and caret, as in "7  1-1" for "7 " with both at 1.
std::string Show(const EntryField &field)
{
    std::string text;
    // Anything outside ASCII is written as '#', which keeps the message plain.
    for (char16_t c : field.text)
        text += c < 0x80 ? static_cast<char>(c) : '#';
    return text + " " + std::to_string(field.anchor) + "-" + std::to_string(field.caret);
}
} // namespace

TEST(EntryField, ResetWritesASpaceOnlyWhereTheTextDiffers)
{
    // A field that already holds exactly one space keeps its caret and selection. Other text, even
    // two spaces or none, becomes one space with the caret at 0.
    struct Case {
        EntryField before;
        EntryField after;
    } const cases[] = {
        {{u"12", 2, 2}, {u" ", 0, 0}}, {{u"12", 0, 2}, {u" ", 0, 0}},     {{u"", 0, 0}, {u" ", 0, 0}},
        {{u"  ", 1, 1}, {u" ", 0, 0}}, {{u"\u0436", 1, 1}, {u" ", 0, 0}}, {{u" ", 0, 0}, {u" ", 0, 0}},
        {{u" ", 1, 1}, {u" ", 1, 1}},  {{u" ", 0, 1}, {u" ", 0, 1}},      {{u" ", 1, 0}, {u" ", 1, 0}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Show(ResetEntryField(c.before)), Show(c.after)) << Show(c.before);
}

TEST(EntryField, TypedKeyReplacesTheSelectionOrGoesInAtTheCaret)
{
    // The selection may run either way: "abcd" with 3 and 1 loses "bc" and becomes "a5d".
    // Positions past the end are brought back to it, so 5 and 9 in a one-character text insert at
    // 1. The key is a CP1251 byte, hence 0xE6 for U+0436.
    struct Case {
        EntryField before;
        unsigned char key;
        EntryField after;
    } const cases[] = {
        {{u" ", 0, 0}, '7', {u"7 ", 1, 1}}, {{u" ", 1, 1}, '7', {u" 7", 2, 2}},
        {{u" ", 0, 1}, '7', {u"7", 1, 1}},  {{u" ", 1, 0}, '7', {u"7", 1, 1}},
        {{u"", 0, 0}, ',', {u",", 1, 1}},   {{u"abcd", 3, 1}, '5', {u"a5d", 2, 2}},
        {{u" ", 5, 9}, '7', {u" 7", 2, 2}}, {{u" ", 0, 0}, 0xE6, {u"\u0436 ", 1, 1}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Show(TypeIntoEntryField(c.before, c.key, false)), Show(c.after)) << Show(c.before);
}

TEST(EntryField, ReadOnlyFieldTakesNothing)
{
    const EntryField field{u" ", 0, 1};
    EXPECT_EQ(TypeIntoEntryField(field, '5', true), field);
}

// A keystroke as the handler and the field take it together.
TEST(EntryField, ResetThenTypeGivesTheDocumentedOutcomes)
{
    // The space left by the reset stays behind the typed character. Read-only stops the typing but
    // not the reset.
    EXPECT_EQ(TypeIntoEntryField(ResetEntryField({u"12", 2, 2}), '5', false), (EntryField{u"5 ", 1, 1}));
    EXPECT_EQ(TypeIntoEntryField(ResetEntryField({u"12", 2, 2}), '5', true), (EntryField{u" ", 0, 0}));
    EXPECT_EQ(TypeIntoEntryField(ResetEntryField({u"5 ", 1, 1}), ',', false), (EntryField{u", ", 1, 1}));
}
