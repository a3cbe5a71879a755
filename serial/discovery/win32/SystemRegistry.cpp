/*
 * Supplies the registry backend that calls the real Windows registry.
 */
#include "serial/discovery/SystemRegistry.h"

#include "win32/Win32RegistryBackend.h"

std::unique_ptr<RegistryBackend> MakeSystemRegistry()
{
    return std::make_unique<Win32RegistryBackend>();
}
