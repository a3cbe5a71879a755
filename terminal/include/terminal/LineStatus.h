#pragma once
// What the status poll shows and what the DTR and RTS boxes ask of the port.
#include "platform/WinTypes.h"

#include <string>

struct ModemIndicators {
    bool cts = false;
    bool dsr = false;
    bool ring = false;
    bool rlsd = false;
};

ModemIndicators IndicatorsFromModemStatus(DWORD status);

// The status bar's device-kind text, code page 1251 bytes.
const std::string &ProvSubTypeText(DWORD provSubType);

// The EscapeCommFunction request that puts DTR, or RTS, where its box says.
DWORD DtrRequest(bool checked);
DWORD RtsRequest(bool checked);
