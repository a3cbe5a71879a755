#include "TakesNoCell.h"

#include <clocale>
#include <cwchar>
#include <locale.h>

namespace {
// The C library's widths, under its UTF-8 locale whatever the program's is.
locale_t Utf8Ctype()
{
    static const locale_t ctype = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    return ctype;
}
} // namespace

bool TakesNoCell(char32_t character)
{
    const locale_t ctype = Utf8Ctype();
    if (!ctype)
        return false;
    const locale_t previous = uselocale(ctype);
    const int width = wcwidth(static_cast<wchar_t>(character));
    uselocale(previous);
    return width == 0;
}
