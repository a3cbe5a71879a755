#pragma once
#include "platform/WinTypes.h"

#include <functional>

#ifdef _WIN32
// user32 has boxes of these names; ours, drawn by the toolkit or a test, take
// names of their own so that user32's are never replaced.
#define MessageBoxA MorvikMessageBoxA
#define MessageBoxTimeoutA MorvikMessageBoxTimeoutA
#else
constexpr UINT MB_OK = 0x00000000u;
constexpr UINT MB_ICONERROR = 0x00000010u;
constexpr int IDOK = 1;
constexpr DWORD INFINITE = 0xFFFFFFFFu;
#endif
// What a box that closed by itself returns.
constexpr int MB_TIMEDOUT = 32000;

// user32's MessageBoxA in our own shape: texts are code page 1251 bytes. The
// toolkit installs the implementation that draws the box; tests install a
// recorder. A box with a time limit other than INFINITE closes by itself once
// that many milliseconds have passed.
using MessageBoxImpl = std::function<int(HWND owner, LPCSTR text, LPCSTR caption, UINT type, DWORD milliseconds)>;

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
// user32's MessageBoxTimeoutA: the same box, closed by itself after milliseconds.
int MessageBoxTimeoutA(HWND owner, LPCSTR text, LPCSTR caption, UINT type, WORD languageId, DWORD milliseconds);

// Returns the implementation it replaces, so a caller can put it back.
MessageBoxImpl SetMessageBoxImpl(MessageBoxImpl impl);
