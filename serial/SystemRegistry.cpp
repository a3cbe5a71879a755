/*
 * Builds the registry over sysfs at its usual mount point.
 */
#include "SystemRegistry.h"

#include "SysfsRegistryBackend.h"

std::unique_ptr<RegistryBackend> MakeSystemRegistry()
{
    return std::make_unique<SysfsRegistryBackend>("/sys");
}
