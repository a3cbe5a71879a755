/*
 * Passes each message box to one replaceable implementation, or prints it to standard error while
 * none is installed. Both entry points meet in MessageBoxTimeoutA.
 */
#include "platform/MessageBox.h"

#include <cstdio>
#include <utility>

namespace {
MessageBoxImpl &Current()
{
    // Built on first use, so an implementation can be installed even during static initialisation.
    static MessageBoxImpl impl;
    return impl;
}
} // namespace

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    return MessageBoxTimeoutA(owner, text, caption, type, 0, INFINITE);
}

int MessageBoxTimeoutA(HWND owner, LPCSTR text, LPCSTR caption, UINT type, WORD, DWORD milliseconds)
{
    if (Current())
        return Current()(owner, text, caption, type, milliseconds);
    // No toolkit: the message must still reach someone.
    std::fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
    // Nobody can answer here, so the caller gets OK at once, whatever type asked for.
    return IDOK;
}

MessageBoxImpl SetMessageBoxImpl(MessageBoxImpl impl)
{
    return std::exchange(Current(), std::move(impl));
}
