/*
 * Saves and restores a terminal's settings as plain bytes, through the kernel's termios2, which
 * also holds baud rates outside the standard set.
 */
#include "terminal/send/PortModes.h"

#include <asm/termbits.h>
#include <cstring>
#include <sys/ioctl.h>

std::vector<unsigned char> SavePortModes(int fd)
{
    termios2 t{};
    if (ioctl(fd, TCGETS2, &t) != 0)
        return {};
    std::vector<unsigned char> modes(sizeof t);
    std::memcpy(modes.data(), &t, sizeof t);
    return modes;
}

void RestorePortModes(int fd, const std::vector<unsigned char> &modes)
{
    termios2 t{};
    // A failed save gives an empty vector, so nothing is restored.
    if (modes.size() != sizeof t)
        return;
    std::memcpy(&t, modes.data(), sizeof t);
    ioctl(fd, TCSETS2, &t);
}
