#pragma once
#include "terminal/options/ConsoleOptions.h"
#include "terminal/options/LogOptions.h"
#include "terminal/options/PortOptions.h"
#include "terminal/options/TypingOptions.h"

class ConfigFile;

// The settings windows' values as the settings file keeps them: [port],
// [console], [log] and [send]. A value missing or malformed loads as its default.
PortOptions LoadPortOptions(const ConfigFile &config);
void StorePortOptions(ConfigFile &config, const PortOptions &options);

ConsoleOptions LoadConsoleOptions(const ConfigFile &config);
void StoreConsoleOptions(ConfigFile &config, const ConsoleOptions &options);

LogOptions LoadLogOptions(const ConfigFile &config);
void StoreLogOptions(ConfigFile &config, const LogOptions &options);

TypingOptions LoadTypingOptions(const ConfigFile &config);
void StoreTypingOptions(ConfigFile &config, const TypingOptions &options);
