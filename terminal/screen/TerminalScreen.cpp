#include "terminal/screen/TerminalScreen.h"

#include "ScreenVterm.h"
#include "TakesNoCell.h"
#include "platform/Utf8.h"
#include "terminal/screen/CellMarks.h"
#include "terminal/text/EncodedText.h"

#include <algorithm>
#include <cstring>

namespace {

VTermKey VtermKeyOf(TerminalKey key)
{
    switch (key) {
    case TerminalKey::Up:
        return VTERM_KEY_UP;
    case TerminalKey::Down:
        return VTERM_KEY_DOWN;
    case TerminalKey::Left:
        return VTERM_KEY_LEFT;
    case TerminalKey::Right:
        return VTERM_KEY_RIGHT;
    case TerminalKey::Home:
        return VTERM_KEY_HOME;
    case TerminalKey::End:
        return VTERM_KEY_END;
    case TerminalKey::PageUp:
        return VTERM_KEY_PAGEUP;
    case TerminalKey::PageDown:
        return VTERM_KEY_PAGEDOWN;
    case TerminalKey::Insert:
        return VTERM_KEY_INS;
    case TerminalKey::Delete:
        return VTERM_KEY_DEL;
    case TerminalKey::Tab:
        return VTERM_KEY_TAB;
    case TerminalKey::KeypadPlus:
        return VTERM_KEY_KP_PLUS;
    case TerminalKey::KeypadMinus:
        return VTERM_KEY_KP_MINUS;
    case TerminalKey::KeypadMultiply:
        return VTERM_KEY_KP_MULT;
    case TerminalKey::KeypadDivide:
        return VTERM_KEY_KP_DIVIDE;
    case TerminalKey::KeypadPeriod:
        return VTERM_KEY_KP_PERIOD;
    default:
        break;
    }
    if (key >= TerminalKey::F1 && key <= TerminalKey::F12)
        return VTermKey(VTERM_KEY_FUNCTION(1 + int(key) - int(TerminalKey::F1)));
    return VTermKey(VTERM_KEY_KP_0 + (int(key) - int(TerminalKey::Keypad0)));
}

VTermModifier VtermModifiersOf(TerminalModifiers modifiers)
{
    int mod = VTERM_MOD_NONE;
    if (modifiers.shift)
        mod |= VTERM_MOD_SHIFT;
    if (modifiers.ctrl)
        mod |= VTERM_MOD_CTRL;
    if (modifiers.alt)
        mod |= VTERM_MOD_ALT;
    return VTermModifier(mod);
}

} // namespace

TerminalScreen::TerminalScreen(int rows, int cols, std::size_t scrollbackRows)
    : vterm_(std::make_unique<Vterm>()), main_(rows, cols), alternate_(rows, cols), scrollback_(scrollbackRows)
{
    vterm_->vt = vterm_new(main_.rows(), main_.cols());
    // The bytes come decoded from the device's encoding: never libvterm's 8-bit mode.
    vterm_set_utf8(vterm_->vt, 1);
    vterm_output_set_callback(vterm_->vt, &Callbacks::Output, this);
    vterm_->state = vterm_obtain_state(vterm_->vt);
    vterm_state_set_callbacks(vterm_->state, &Callbacks::kState, this);
    vterm_state_set_unrecognised_fallbacks(vterm_->state, &Callbacks::kFallbacks, this);
    vterm_state_reset(vterm_->state, 1);
}

TerminalScreen::~TerminalScreen() = default;

// libvterm reads a character cut between two writes, and some malformed
// sequences, otherwise than whole: it gets well-formed UTF-8 only, each
// malformed byte as U+FFFD, and the start of a character cut off at the end
// waits for the rest. A character that takes no cell never reaches it: it
// joins such a character to the one before only when both come in one write
// or the cursor has not wrapped, and steps REP by its width of 0 for ever;
// the screen puts the marks on their cells itself.
void TerminalScreen::feed(const char *utf8, std::size_t size)
{
    std::string joined;
    if (!cutCharacter_.empty()) {
        joined.swap(cutCharacter_);
        joined.append(utf8, size);
        utf8 = joined.data();
        size = joined.size();
    }
    const std::size_t whole = size - Utf8IncompleteTail(utf8, size);
    wellFormed_.clear();
    for (std::size_t at = 0; at < whole;) {
        if (static_cast<unsigned char>(utf8[at]) < 0x80) {
            // libvterm decodes a run of text by its first byte: ASCII after
            // other characters in one write would miss the line-drawing set.
            if (!wellFormed_.empty() && static_cast<unsigned char>(wellFormed_.back()) >= 0x80) {
                writeToParser(wellFormed_);
                wellFormed_.clear();
            }
            const std::size_t from = at;
            while (at < whole && static_cast<unsigned char>(utf8[at]) < 0x80)
                ++at;
            wellFormed_.append(utf8 + from, at - from);
            continue;
        }
        const Utf8Character read = DecodeUtf8(utf8 + at, whole - at);
        if (read.wellFormed && read.character >= 0xA0 && TakesNoCell(read.character)) {
            writeToParser(wellFormed_);
            wellFormed_.clear();
            addMark(read.character);
            at += read.length;
            continue;
        }
        // The C1 controls read as characters, never as the 8-bit controls.
        const char32_t shown = !read.wellFormed        ? U'\uFFFD'
                               : read.character < 0xA0 ? Utf8ViewGlyph(read.character)
                                                       : read.character;
        AppendUtf8(wellFormed_, shown);
        at += read.length;
    }
    cutCharacter_.assign(utf8 + whole, size - whole);
    writeToParser(wellFormed_);
    writeGlyphs();
}

// libvterm 0.1.4 repeats the last character (REP, CSI n b) by stepping the
// cursor by the character's width, which is 0 before any character or after
// one of no width: it never ends, whatever separators its parameters have.
// Every CSI ending in b reaches libvterm with a final byte it ignores, and
// the screen writes a REP's characters itself, as many as its first
// parameter says and at most to the row's end as REP does. DEL and characters
// inside a CSI, which end none, never reach libvterm, so that it reads the
// sequences as the screen does. The screen follows libvterm's reading of ESC
// too: a control, DEL, an intermediate or a byte past ASCII after it leaves
// it waiting for its final byte, and '[' after them still begins a CSI.
// libvterm 0.1.4 also writes past its 16 arguments of a CSI, corrupting its
// memory: the parameters after the 16th never reach it.
void TerminalScreen::writeToParser(const std::string &text)
{
    std::size_t from = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Outside a sequence only ESC matters.
        if (sequence_ == Sequence::Ground) {
            const void *escape = std::memchr(text.data() + at, 0x1B, text.size() - at);
            if (!escape)
                break;
            at = std::size_t(static_cast<const char *>(escape) - text.data());
        }
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte == 0x1B) {
            sequence_ = Sequence::Escape;
        } else if (byte == 0x18 || byte == 0x1A) {
            sequence_ = Sequence::Ground;
        } else if (sequence_ == Sequence::Escape) {
            // Intermediates, controls, DEL and bytes past ASCII leave it an escape.
            if (byte == '[') {
                sequence_ = Sequence::Csi;
                csiSeparators_ = 0;
                repeatCount_ = 0;
                repeatPlain_ = true;
            } else if (byte == ']' || byte == 'P') {
                sequence_ = Sequence::String;
            } else if (byte >= 0x30 && byte < 0x7F) {
                sequence_ = Sequence::Ground;
            }
        } else if (sequence_ == Sequence::String) {
            if (byte == 0x07)
                sequence_ = Sequence::Ground;
        } else if (sequence_ == Sequence::Csi &&
                   (byte >= 0x7F || (byte >= 0x30 && byte < 0x40 &&
                                     (csiSeparators_ += byte == ';' || byte == ':') >= kMostCsiSeparators))) {
            vterm_input_write(vterm_->vt, text.data() + from, at - from);
            from = at + 1;
        } else if (sequence_ == Sequence::Csi && byte >= 0x20 && byte < 0x40) {
            if (byte >= '0' && byte <= '9') {
                if (csiSeparators_ == 0)
                    repeatCount_ = std::min(repeatCount_ * 10 + int(byte - '0'), 1 << 16);
            } else if (byte != ';' && byte != ':') {
                repeatPlain_ = false;
            }
        } else if (sequence_ == Sequence::Csi && byte >= 0x40) {
            sequence_ = Sequence::Ground;
            if (byte != 'b')
                continue;
            std::string head = text.substr(from, at - from);
            head += 'y';
            vterm_input_write(vterm_->vt, head.data(), head.size());
            from = at + 1;
            if (repeatPlain_)
                repeat(std::max(repeatCount_, 1));
        }
    }
    if (from < text.size())
        vterm_input_write(vterm_->vt, text.data() + from, text.size() - from);
}

void TerminalScreen::addMark(char32_t mark)
{
    writeGlyphs();
    if (sequence_ != Sequence::Ground || markBase_.row < 0 || cursor_.row != afterMarkBase_.row ||
        cursor_.col != afterMarkBase_.col)
        return;
    ScreenRow &row = screen().row(markBase_.row);
    std::u32string marks(CellMarks(row, row.cells[std::size_t(markBase_.col)]));
    if (marks.size() >= kMostCellMarks)
        return;
    marks += mark;
    SetCellMarks(row, markBase_.col, std::move(marks));
}

void TerminalScreen::repeat(int count)
{
    writeGlyphs();
    if (lastCharacter_ == 0)
        return;
    std::string repeated;
    for (int col = cursor_.col; col < cols() && count > 0; col += lastWidth_, --count)
        AppendUtf8(repeated, lastCharacter_);
    vterm_input_write(vterm_->vt, repeated.data(), repeated.size());
}

std::string TerminalScreen::takeReplies()
{
    std::string replies;
    replies.swap(replies_);
    return replies;
}

void TerminalScreen::resize(int rows, int cols)
{
    rows = std::max(1, rows);
    cols = std::max(1, cols);
    if (rows != this->rows() || cols != this->cols())
        vterm_set_size(vterm_->vt, rows, cols);
}

ScreenRow TerminalScreen::line(std::size_t index) const
{
    if (index < scrollback_.size())
        return scrollback_.row(index);
    return screen().row(int(index - scrollback_.size()));
}

Rgb TerminalScreen::paletteColour(std::uint8_t index) const
{
    VTermColor colour;
    vterm_state_get_palette_color(vterm_->state, index, &colour);
    vterm_state_convert_color_to_rgb(vterm_->state, &colour);
    return {colour.rgb.red, colour.rgb.green, colour.rgb.blue};
}

std::string TerminalScreen::output(const std::function<void()> &call)
{
    std::string replies;
    replies.swap(replies_);
    call();
    std::string written;
    written.swap(replies_);
    replies_.swap(replies);
    return written;
}

std::string TerminalScreen::keyBytes(TerminalKey key, TerminalModifiers modifiers)
{
    return output([&] { vterm_keyboard_key(vterm_->vt, VtermKeyOf(key), VtermModifiersOf(modifiers)); });
}

std::string TerminalScreen::pasteBytes(const std::string &text)
{
    return output([&] { vterm_keyboard_start_paste(vterm_->vt); }) + text +
           output([&] { vterm_keyboard_end_paste(vterm_->vt); });
}

void TerminalScreen::clear()
{
    run_.row = -1;
    run_.count = 0;
    altScreen_ = false;
    vterm_state_reset(vterm_->state, 1);
    main_.clear();
    alternate_.clear();
    scrollback_.clear();
    lastGlyph_ = {-1, -1};
    markBase_ = {-1, -1};
    lastCharacter_ = 0;
    sequence_ = Sequence::Ground;
    cutCharacter_.clear();
}
