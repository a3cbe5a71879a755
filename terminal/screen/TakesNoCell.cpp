#include "TakesNoCell.h"

#include "platform/Utf8.h"

#include <vterm.h>

#include <clocale>
#include <cstdint>
#include <cwchar>
#include <locale.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// The C library's widths, under its UTF-8 locale whatever the program's is.
bool LibcTakesNoCell(char32_t character)
{
    static const locale_t ctype = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    if (!ctype)
        return false;
    const locale_t previous = uselocale(ctype);
    const int width = wcwidth(static_cast<wchar_t>(character));
    uselocale(previous);
    return width == 0;
}

// libvterm does not tell its widths; a terminal of its own, one per thread
// as libvterm wants, shows whether the character joins the one before it.
bool VtermTakesNoCell(char32_t character)
{
    struct Free {
        void operator()(VTerm *vt) const { vterm_free(vt); }
    };
    thread_local const std::unique_ptr<VTerm, Free> probe = [] {
        VTerm *vt = vterm_new(1, 8);
        vterm_set_utf8(vt, 1);
        vterm_state_reset(vterm_obtain_state(vt), 1);
        return std::unique_ptr<VTerm, Free>(vt);
    }();
    std::string text = "\ra";
    AppendUtf8(text, character);
    vterm_input_write(probe.get(), text.data(), text.size());
    VTermPos cursor;
    vterm_state_get_cursorpos(vterm_obtain_state(probe.get()), &cursor);
    return cursor.col == 1;
}

} // namespace

bool TakesNoCell(char32_t character)
{
    // What each character of the first plane was found to be: 0 not yet
    // asked, 1 takes a cell, 2 takes none.
    thread_local std::vector<std::uint8_t> known(0x10000, 0);
    if (character < known.size() && known[character] != 0)
        return known[character] == 2;
    const bool none = LibcTakesNoCell(character) || VtermTakesNoCell(character);
    if (character < known.size())
        known[character] = none ? 2 : 1;
    return none;
}
