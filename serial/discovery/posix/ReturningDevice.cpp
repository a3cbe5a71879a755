#include "serial/discovery/ReturningDevice.h"

#include <dirent.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

ReturningDevice::ReturningDevice(fs::path sysfsRoot, std::string path, int looksPerListing)
    : sysfsRoot_(std::move(sysfsRoot)), path_(std::move(path)),
      identity_(UsbIdentityOfTty(sysfsRoot_, TtyNameOfPath(path_))), looksPerListing_(looksPerListing), places_{path_}
{
    if (identity_)
        places_.clear();
}

const std::vector<std::string> &ReturningDevice::places()
{
    if (identity_ && (looksToListing_-- <= 0 || placeReplaced())) {
        looksToListing_ = looksPerListing_ - 1;
        listTtys();
    }
    return places_;
}

// A tty listed as this device that has gone, or come back as another, since
// the listing must not be opened until the next listing has looked into it.
bool ReturningDevice::placeReplaced() const
{
    for (const auto &[name, inode] : placeTtys_) {
        struct stat st;
        if (lstat((sysfsRoot_ / "class" / "tty" / name).c_str(), &st) != 0 || st.st_ino != inode)
            return true;
    }
    return false;
}

// Only the ttys with the device's identity: a different adapter that took the
// old name is not this device.
void ReturningDevice::listTtys()
{
    places_.clear();
    placeTtys_.clear();
    DIR *folder = opendir((sysfsRoot_ / "class" / "tty").c_str());
    if (!folder)
        return;
    std::map<std::string, Listed> listed;
    const std::string ownTty = TtyNameOfPath(path_);
    while (const dirent *entry = readdir(folder)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        const auto known = listed_.find(name);
        Listed tty{entry->d_ino, false};
        if (known != listed_.end() && known->second.inode == tty.inode) {
            tty.same = known->second.same;
        } else {
            const std::optional<UsbIdentity> identity = UsbIdentityOfTty(sysfsRoot_, name);
            tty.same = identity && SameUsbDevice(*identity, *identity_);
        }
        listed.emplace(name, tty);
        if (!tty.same)
            continue;
        placeTtys_.emplace_back(name, tty.inode);
        // Its own path first, where it leads to this device.
        if (name == ownTty)
            places_.insert(places_.begin(), path_);
        else
            places_.push_back("/dev/" + name);
    }
    closedir(folder);
    listed_ = std::move(listed);
}
