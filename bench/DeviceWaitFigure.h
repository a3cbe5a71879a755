#pragma once
#include <functional>

// Prints the CPU share and wake-ups of the event loop running for that long.
using PrintShareFn = std::function<void(const char *name, int seconds)>;

// The window with reconnecting on, connected to a pty whose tty sysfs shows
// as a USB device among a PC's usual ttys: the CPU while it is idle, then
// while it waits for the device after the far end has gone, side by side.
void DeviceWaitFigure(int seconds, const PrintShareFn &printShare);
