#pragma once
// The window with reconnecting on, connected to a pty whose tty sysfs shows
// as a USB device among a PC's usual ttys: the CPU while it is idle, then
// while it waits for the device after the far end has gone, side by side.
void DeviceWaitFigure(int seconds);
