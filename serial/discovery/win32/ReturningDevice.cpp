#include "serial/discovery/ReturningDevice.h"

// Windows keeps a USB adapter's COM number for its serial number, so the
// device that comes back is the one under its own name.
ReturningDevice::ReturningDevice(std::filesystem::path sysfsRoot, std::string path, int looksPerListing)
    : sysfsRoot_(std::move(sysfsRoot)), path_(std::move(path)), looksPerListing_(looksPerListing), places_{path_}
{
}

const std::vector<std::string> &ReturningDevice::places()
{
    return places_;
}
