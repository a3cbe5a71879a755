/*
 * Ties the screen to libvterm: one struct owns the terminal instance, the other holds the static
 * functions that libvterm calls back as it parses input. The callbacks get the TerminalScreen as
 * their user pointer, registered in its constructor, and being nested in that class they can reach
 * its private members.
 */
#pragma once
// The screen's hold on libvterm, private to this room.
#include "terminal/screen/TerminalScreen.h"

#include <vterm.h>

struct TerminalScreen::Vterm {
    VTerm *vt = nullptr;
    // Belongs to vt and goes with it, so the destructor frees only vt.
    VTermState *state = nullptr;

    ~Vterm()
    {
        if (vt)
            vterm_free(vt);
    }
};

struct TerminalScreen::Callbacks {
    static const VTermStateCallbacks kState;
    // For sequences that libvterm's state layer does not handle itself.
    static const VTermParserCallbacks kFallbacks;
    static void Output(const char *bytes, std::size_t size, void *user);
    static int PutGlyph(VTermGlyphInfo *info, VTermPos pos, void *user);
    [[gnu::noinline]] static int StartRun(TerminalScreen &s, VTermGlyphInfo *info, VTermPos pos);
    static void PutWide(TerminalScreen &s, VTermGlyphInfo *info, VTermPos pos);
    static void ClearAround(TerminalScreen &s, ScreenRow &row, VTermPos pos, int after);
    static int MoveCursor(VTermPos pos, VTermPos oldpos, int visible, void *user);
    static int ScrollRect(VTermRect rect, int downward, int rightward, void *user);
    // The destination comes before the source, as libvterm passes them.
    static int MoveRect(VTermRect dest, VTermRect src, void *user);
    static int Erase(VTermRect rect, int selective, void *user);
    static int InitPen(void *user);
    static int SetPenAttr(VTermAttr attr, VTermValue *value, void *user);
    static int SetTermProp(VTermProp prop, VTermValue *value, void *user);
    static int Resize(int rows, int cols, VTermPos *delta, void *user);
    static int UnrecognisedCsi(const char *leader, const long args[], int argcount, const char *intermed, char command,
                               void *user);
};

// libvterm's pen attribute set on our pen.
void SetPenAttribute(CellPen &pen, VTermAttr attribute, const VTermValue &value);
