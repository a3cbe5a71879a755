#pragma once
// The handful of Windows scalar types the serial and error layers are written in;
// a Windows build takes them from <windows.h>.
#ifdef _WIN32
#include "platform/WindowsHeader.h"
#else
#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using BOOL = int;
using UINT = unsigned int;
using LPCSTR = const char *;
using HANDLE = void *;
using HWND = void *;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

constexpr DWORD MAXDWORD = 0xFFFFFFFFu;
inline HANDLE const INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1));
#endif
