#pragma once
#include "app/Morvik.h"

#include <string>
#include <vector>

// A window environment whose registry lists these ports, in this order, and
// that starts without the start-up wait.
TForm_Morvik::Environment RegisteringPorts(std::vector<std::string> ports);
