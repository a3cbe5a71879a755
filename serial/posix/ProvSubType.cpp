/*
 * Derives a provider subtype from the target of a tty's sysfs driver link, split into path
 * components. The last component names the driver and the two before it tell the bus; only cdc_acm
 * needs a second read, of its interface protocol. A link that cannot be read yields no components
 * and so PST_UNSPECIFIED.
 */
#include "posix/ProvSubType.h"

#include "serial/CommRecords.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <vector>

namespace {
const std::string kUartDrivers[] = {
    "serial8250",   "serial",     "dw-apb-uart", "of_serial",  "exar_serial", "8250_lpss",
    "8250_mid",     "uart-pl011", "imx-uart",    "omap8250",   "msm_serial",  "bcm2835-aux-uart",
    "serial-tegra", "sh-sci",     "xuartps",     "fsl-lpuart", "meson_uart",  "stm32-usart",
};

std::string ReadLink(const std::string &path)
{
    char target[PATH_MAX];
    // readlink writes no terminating zero, so the string is built from the returned length; a
    // failure gives an empty one.
    const ssize_t length = readlink(path.c_str(), target, sizeof target);
    return length > 0 ? std::string(target, static_cast<std::size_t>(length)) : std::string();
}

std::vector<std::string> Components(const std::string &path)
{
    std::vector<std::string> parts;
    std::size_t begin = 0;
    while (begin <= path.size()) {
        const std::size_t slash = std::min(path.find('/', begin), path.size());
        // Skips empty parts: "../a//b" gives "..", "a" and "b".
        if (slash > begin)
            parts.push_back(path.substr(begin, slash - begin));
        begin = slash + 1;
    }
    return parts;
}

bool SpeaksAtCommands(const std::string &interfaceDir)
{
    std::ifstream file(interfaceDir + "/bInterfaceProtocol");
    std::string text;
    if (!(file >> text))
        return false;
    char *end = nullptr;
    const unsigned long protocol = std::strtoul(text.c_str(), &end, 16);
    // The whole token must be hexadecimal: "01" passes, "ff" is out of range, "1x" leaves end
    // before the terminator.
    return *end == '\0' && protocol >= 1 && protocol <= 6;
}
} // namespace

DWORD ProvSubTypeOfTty(const std::string &sysfsRoot, const std::string &ttyName)
{
    const std::string device = sysfsRoot + "/class/tty/" + ttyName + "/device";
    // The link reads ".../bus/<bus>/drivers/<driver>".
    const std::vector<std::string> link = Components(ReadLink(device + "/driver"));
    if (link.empty())
        return PST_UNSPECIFIED;
    const std::string &driver = link.back();
    if (driver == "cdc_acm")
        return SpeaksAtCommands(device) ? PST_MODEM : PST_RS232;
    const std::size_t n = link.size();
    // The length check comes first, as n - 3 would wrap around on a shorter link.
    if (n >= 3 && link[n - 2] == "drivers" && link[n - 3] == "usb-serial")
        return PST_RS232;
    const bool uart = std::find(std::begin(kUartDrivers), std::end(kUartDrivers), driver) != std::end(kUartDrivers);
    return uart ? PST_RS232 : PST_UNSPECIFIED;
}
