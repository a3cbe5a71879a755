#pragma once
// What the status poll shows: the modem lines and the kind of device.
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
