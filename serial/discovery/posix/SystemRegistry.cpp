/*
 * Supplies the registry backend that reads ports from the system's /sys.
 */
#include "serial/discovery/SystemRegistry.h"

#include "serial/discovery/SysfsRegistryBackend.h"

std::unique_ptr<RegistryBackend> MakeSystemRegistry()
{
    return std::make_unique<SysfsRegistryBackend>("/sys");
}
