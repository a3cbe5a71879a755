#pragma once
#include "platform/WinTypes.h"

#include <functional>

constexpr UINT MB_OK = 0x00000000u;
constexpr UINT MB_ICONERROR = 0x00000010u;
constexpr int IDOK = 1;

// user32's MessageBoxA in our own shape: texts are code page 1251 bytes. The
// toolkit installs the implementation that draws the box; tests install a recorder.
using MessageBoxImpl = std::function<int(HWND owner, LPCSTR text, LPCSTR caption, UINT type)>;

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// Returns the implementation it replaces, so a caller can put it back.
MessageBoxImpl SetMessageBoxImpl(MessageBoxImpl impl);
