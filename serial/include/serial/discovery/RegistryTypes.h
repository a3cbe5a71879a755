#pragma once
// The registry names of advapi32 the port discovery is written in; a Windows
// build takes them from <windows.h>.
#include "platform/WinError.h"
#include "platform/WinTypes.h"

#ifndef _WIN32

#include <cstdint>

using REGSAM = DWORD;

struct HKEY__;
using HKEY = HKEY__ *;
inline HKEY const HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000002u));

constexpr REGSAM KEY_READ = 0x20019u;

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;

constexpr DWORD ERROR_MORE_DATA = 234;
constexpr DWORD ERROR_NO_MORE_ITEMS = 259;
#endif
