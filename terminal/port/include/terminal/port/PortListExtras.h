#pragma once
// The port list with the user's own ports after the system's.
#include "serial/discovery/PortListFill.h"

#include <string>
#include <vector>

// fill with each of extraPorts appended that it does not list yet, as given:
// nothing is opened or looked up. A list that had no entry to select selects
// its first, unless the fill ended with an error.
PortListFill WithExtraPorts(PortListFill fill, const std::vector<std::string> &extraPorts);
