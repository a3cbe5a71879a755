// The key handler against the entry field: every one of the 256 codes on any
// field text, caret and selection, then a run of keys one after another. The
// field reads " " after every key, with at most the last digit or comma
// typed beside the space or in its place, and its caret inside the text;
// a read-only field and a dropped key leave the field as the reset made it.
//
// Input, through FuzzedDataProvider: read-only or not, anchor and caret (past
// the text too, for the typing alone), the run of keys; the rest is the
// field's text as UTF-16.
#include "Require.h"
#include "platform/CodePage1251.h"
#include "terminal/keys/EntryField.h"
#include "terminal/keys/KeyBytes.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// What the handler leaves in the field: the reset, then the field's own
// handling of a key that passed the filter.
EntryField AfterKey(const EntryField &field, unsigned char key, bool readOnly)
{
    const EntryField reset = ResetEntryField(field);
    return PassesKeyFilter(key) ? TypeIntoEntryField(reset, key, readOnly) : reset;
}

void CheckReset(const EntryField &field, const EntryField &reset)
{
    if (field.text == u" ")
        Require(reset == field, "a field reading \" \" keeps its caret and selection");
    else
        Require(reset == EntryField{u" ", 0, 0}, "any other field reads \" \" with the caret at its start");
}

// Typing one character on a field of any text: it replaces the selection or
// goes in at the caret, positions past the text counting as its end.
void CheckTyping(const EntryField &field, unsigned char key)
{
    const EntryField typed = TypeIntoEntryField(field, key, false);
    const std::size_t anchor = std::min(field.anchor, field.text.size());
    const std::size_t caret = std::min(field.caret, field.text.size());
    const std::size_t from = std::min(anchor, caret);
    const std::size_t to = std::max(anchor, caret);
    const std::u16string expected = field.text.substr(0, from) + Cp1251ToUnicode(key) + field.text.substr(to);
    Require(typed == EntryField{expected, from + 1, from + 1}, "a typed key replaces the selection, caret after it");
    Require(TypeIntoEntryField(field, key, true) == field, "a read-only field takes nothing");
}

// The field after one key, from the field the reset made: the space alone, or
// the digit or comma before it, after it or in its place.
void CheckAfterKey(const EntryField &reset, unsigned char key, bool readOnly, const EntryField &after)
{
    if (!PassesKeyFilter(key) || readOnly) {
        Require(after == reset, "a dropped key or a read-only field leaves the reset field");
        return;
    }
    const std::u16string typed(1, Cp1251ToUnicode(key));
    const bool spaceSelected = std::min(reset.anchor, reset.caret) == 0 && std::max(reset.anchor, reset.caret) >= 1;
    const bool atStart = std::min(reset.anchor, reset.caret) == 0;
    const EntryField expected = spaceSelected ? EntryField{typed, 1, 1}
                                : atStart     ? EntryField{typed + u" ", 1, 1}
                                              : EntryField{u" " + typed, 2, 2};
    Require(after == expected, "a digit or comma goes before, after or in place of the space");
}

void CheckField(const EntryField &field)
{
    Require(field.anchor <= field.text.size() && field.caret <= field.text.size(), "the caret stays in the text");
    const auto kept = std::count_if(field.text.begin(), field.text.end(), [](char16_t c) { return c != u' '; });
    Require(kept <= 1 && field.text.size() <= 2, "the field holds at most the last digit or comma and the space");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    const bool readOnly = in.ConsumeBool();
    EntryField field;
    field.anchor = in.ConsumeIntegralInRange<std::size_t>(0, 16);
    field.caret = in.ConsumeIntegralInRange<std::size_t>(0, 16);
    const std::vector<std::uint8_t> keys = in.ConsumeBytes<std::uint8_t>(in.ConsumeIntegralInRange(0, 8));
    const std::vector<std::uint8_t> text = in.ConsumeRemainingBytes<std::uint8_t>();
    for (std::size_t i = 0; i + 1 < text.size(); i += 2)
        field.text += static_cast<char16_t>(text[i] | text[i + 1] << 8);

    for (unsigned code = 0; code < 256; ++code)
        CheckTyping(field, static_cast<unsigned char>(code));

    // The field itself never has its caret past its text.
    field.anchor = std::min(field.anchor, field.text.size());
    field.caret = std::min(field.caret, field.text.size());
    const EntryField reset = ResetEntryField(field);
    CheckReset(field, reset);
    for (unsigned code = 0; code < 256; ++code) {
        const auto key = static_cast<unsigned char>(code);
        const EntryField after = AfterKey(field, key, readOnly);
        CheckAfterKey(reset, key, readOnly, after);
        CheckField(after);
    }

    EntryField current = field;
    for (const unsigned char key : keys) {
        const EntryField next = AfterKey(current, key, readOnly);
        CheckAfterKey(ResetEntryField(current), key, readOnly, next);
        CheckField(next);
        current = next;
    }
    return 0;
}
