#pragma once
#include "serial/discovery/RegistryBackend.h"

#include <optional>
#include <string>
#include <vector>

// What a fill of the port list leaves: the entries in the order the registry gave
// them, the entry to select (-1 for none) and the message of the error that ended
// the fill early, in which case the entries read until then are kept.
struct PortListFill {
    std::vector<std::string> entries;
    int itemIndex = -1;
    std::optional<std::string> error;
};

// Reads the registered ports from the serial-port key of `registry`. A missing
// key is no error: the list is just empty.
PortListFill ReadPortList(RegistryBackend &registry);
