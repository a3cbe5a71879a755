/*
 * Keeps the paths under which a USB serial device may be found again after it was unplugged. The
 * identity is taken once, at construction; places() then compares the ttys in sysfs with it every
 * so many calls and returns the last result in between. Without an identity the list stays at the
 * given path.
 */
#include "serial/discovery/ReturningDevice.h"

#include <dirent.h>

namespace fs = std::filesystem;

ReturningDevice::ReturningDevice(fs::path sysfsRoot, std::string path, int looksPerListing)
    : sysfsRoot_(std::move(sysfsRoot)), path_(std::move(path)),
      identity_(UsbIdentityOfTty(sysfsRoot_, TtyNameOfPath(path_))), looksPerListing_(looksPerListing), places_{path_}
{
}

const std::vector<std::string> &ReturningDevice::places()
{
    if (identity_ && looksToListing_-- <= 0) {
        // With looksPerListing_ 5 this stores 4: the next four calls count down to 0 and the fifth
        // lists again.
        looksToListing_ = looksPerListing_ - 1;
        listTtys();
    }
    return places_;
}

void ReturningDevice::listTtys()
{
    DIR *folder = opendir((sysfsRoot_ / "class" / "tty").c_str());
    if (!folder)
        return;
    std::map<std::string, Listed> listed;
    // Drops the earlier finds but keeps path_, which the constructor put first.
    places_.resize(1);
    while (const dirent *entry = readdir(folder)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        const auto known = listed_.find(name);
        Listed tty{entry->d_ino, false};
        // An unchanged inode means the same sysfs entry, so the earlier verdict holds and its
        // attributes are not read again.
        if (known != listed_.end() && known->second.inode == tty.inode) {
            tty.same = known->second.same;
        } else {
            const std::optional<UsbIdentity> identity = UsbIdentityOfTty(sysfsRoot_, name);
            tty.same = identity && SameUsbDevice(*identity, *identity_);
        }
        listed.emplace(name, tty);
        if (tty.same && "/dev/" + name != path_)
            places_.push_back("/dev/" + name);
    }
    closedir(folder);
    // Replacing the whole map forgets ttys that have gone.
    listed_ = std::move(listed);
}
