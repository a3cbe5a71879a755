#pragma once
// <windows.h> as every Windows file of the program includes it: without the
// min and max macros and the parts of the API nothing here uses.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
