#pragma once
// Windows only.
#include <string>

// The program's own folder for files it may lose, %LOCALAPPDATA%\morvik, made
// where missing; empty where there is no such folder.
std::wstring OwnCacheFolder();
