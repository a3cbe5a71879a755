#pragma once
#include "serial/discovery/UsbIdentity.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Where the device of a port that went away may be found again: under its own
// path; for a USB device, under the name of any tty that sysfs lists with the
// same identity, its own path only while it leads to such a tty. The identity
// is read when it is made, while the device is there.
class ReturningDevice {
public:
    // The ttys are listed at the first look and then every looksPerListing-th:
    // a device that comes back takes longer than a few looks to settle anyway.
    ReturningDevice(std::filesystem::path sysfsRoot, std::string path, int looksPerListing = 20);

    const std::optional<UsbIdentity> &identity() const { return identity_; }

    // The paths to try now, its own first. Each tty is looked into once, when
    // it shows up in the listing, so a listing costs about one read of a folder;
    // a tty that went or came back since is listed again at once.
    const std::vector<std::string> &places();

private:
    void listTtys();
    bool placeReplaced() const;

    std::filesystem::path sysfsRoot_;
    std::string path_;
    std::optional<UsbIdentity> identity_;
    struct Listed {
        // Of the tty's entry: a tty that goes and comes back under the name is a new entry.
        unsigned long long inode;
        bool same;
    };
    // The ttys listed at the last look, and whether each is this device.
    std::map<std::string, Listed> listed_;
    int looksPerListing_;
    int looksToListing_ = 0;
    std::vector<std::string> places_;
    // The sysfs entries of the ttys in places_, by name and inode.
    std::vector<std::pair<std::string, unsigned long long>> placeTtys_;
};
