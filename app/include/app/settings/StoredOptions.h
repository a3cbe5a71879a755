#pragma once
#include "terminal/options/ConsoleOptions.h"
#include "terminal/options/LogOptions.h"
#include "terminal/options/PortOptions.h"

class ConfigFile;

// The settings windows' values as the settings file keeps them: [port],
// [console] and [log]. A value missing or malformed loads as its default.
PortOptions LoadPortOptions(const ConfigFile &config);
void StorePortOptions(ConfigFile &config, const PortOptions &options);

ConsoleOptions LoadConsoleOptions(const ConfigFile &config);
void StoreConsoleOptions(ConfigFile &config, const ConsoleOptions &options);

LogOptions LoadLogOptions(const ConfigFile &config);
void StoreLogOptions(ConfigFile &config, const LogOptions &options);
