#pragma once
#include "serial/discovery/RegistryBackend.h"

#include <memory>

// The registry of the machine the program runs on.
std::unique_ptr<RegistryBackend> MakeSystemRegistry();
