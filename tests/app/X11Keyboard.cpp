/*
 * Looks up keys and presses them with plain Xlib calls; each function opens the default display
 * anew and lets the smart pointer close it.
 */
#include "X11Keyboard.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <memory>

namespace {

// A connection of its own each time, so that keycodes follow a layout just set.
using Connection = std::unique_ptr<Display, int (*)(Display *)>;

Connection Open()
{
    return Connection(XOpenDisplay(nullptr), XCloseDisplay);
}

} // namespace

unsigned KeycodeOf(const char *keysymName)
{
    const Connection display = Open();
    const KeySym keysym = XStringToKeysym(keysymName);
    // An unknown name gives NoSymbol, and a null display must be caught before Xlib is handed it.
    if (!display || keysym == NoSymbol)
        return 0;
    return XKeysymToKeycode(display.get(), keysym);
}

unsigned long KeysymAt(unsigned keycode, bool shift)
{
    const Connection display = Open();
    if (!display)
        return 0;
    // Group 0 is the first layout, level 0 the plain key and level 1 the shifted one.
    return XkbKeycodeToKeysym(display.get(), static_cast<KeyCode>(keycode), 0, shift ? 1 : 0);
}

bool PressChord(const unsigned *keycodes, int count)
{
    const Connection display = Open();
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (!display || !XTestQueryExtension(display.get(), &event, &error, &major, &minor))
        return false;
    for (int i = 0; i < count; ++i)
        XTestFakeKeyEvent(display.get(), keycodes[i], True, CurrentTime);
    for (int i = count - 1; i >= 0; --i)
        XTestFakeKeyEvent(display.get(), keycodes[i], False, CurrentTime);
    // Waits until the server has handled the queued events, so true is not returned before the
    // keys went in.
    XSync(display.get(), False);
    return true;
}
