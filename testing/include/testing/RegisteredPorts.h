#pragma once
#include "app/window/Morvik.h"
#include "serial/discovery/SnapshotRegistryBackend.h"

#include <memory>
#include <string>
#include <vector>

// A window environment whose registry holds these values under the key of the
// serial ports, as they are each time it is opened, and that starts without
// the start-up wait.
TForm_Morvik::Environment RegisteringValues(std::shared_ptr<const std::vector<RegistryValue>> values);

// The same with these ports listed, in this order.
TForm_Morvik::Environment RegisteringPorts(const std::vector<std::string> &ports);
