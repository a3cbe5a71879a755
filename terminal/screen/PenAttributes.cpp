/*
 * Applies one libvterm attribute change to a pen and leaves its other fields alone. Colours keep
 * their form, palette index or RGB, without a palette lookup; attributes that have no case are
 * ignored.
 */
#include "ScreenVterm.h"

namespace {

CellColour ColourOf(const VTermColor &colour)
{
    CellColour cell;
    // Tested first because libvterm keeps the default flags beside the indexed or RGB type, so a
    // default colour would also match a branch below.
    if (VTERM_COLOR_IS_DEFAULT_FG(&colour) || VTERM_COLOR_IS_DEFAULT_BG(&colour))
        return cell;
    if (VTERM_COLOR_IS_INDEXED(&colour)) {
        cell.kind = CellColour::Indexed;
        cell.index = colour.indexed.idx;
    } else {
        cell.kind = CellColour::Rgb;
        cell.red = colour.rgb.red;
        cell.green = colour.rgb.green;
        cell.blue = colour.rgb.blue;
    }
    return cell;
}

} // namespace

void SetPenAttribute(CellPen &pen, VTermAttr attribute, const VTermValue &value)
{
    switch (attribute) {
    case VTERM_ATTR_BOLD:
        pen.bold = value.boolean != 0;
        break;
    case VTERM_ATTR_UNDERLINE:
        // libvterm passes an underline style here (single, double, curly), not a boolean; any
        // style other than off becomes a plain underline.
        pen.underline = value.number != 0;
        break;
    case VTERM_ATTR_ITALIC:
        pen.italic = value.boolean != 0;
        break;
    case VTERM_ATTR_REVERSE:
        pen.reverse = value.boolean != 0;
        break;
    case VTERM_ATTR_STRIKE:
        pen.strike = value.boolean != 0;
        break;
    case VTERM_ATTR_FOREGROUND:
        pen.foreground = ColourOf(value.color);
        break;
    case VTERM_ATTR_BACKGROUND:
        pen.background = ColourOf(value.color);
        break;
    default:
        break;
    }
}
