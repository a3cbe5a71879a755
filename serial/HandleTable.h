#pragma once
#include "serial/CommDevice.h"

#include <memory>

// The open devices by handle. Handles are never 0 or INVALID_HANDLE_VALUE and
// are not reused, so a closed handle stays unknown rather than reaching
// another device. Used from one thread, as the program has only one.
HANDLE AddDevice(std::unique_ptr<CommDevice> device);
// nullptr for an unknown handle.
CommDevice *FindDevice(HANDLE handle);
// Takes the device out of the table; nullptr for an unknown handle.
std::unique_ptr<CommDevice> RemoveDevice(HANDLE handle);
