#include "serial/discovery/ReturningDevice.h"

#include <dirent.h>

namespace fs = std::filesystem;

ReturningDevice::ReturningDevice(fs::path sysfsRoot, std::string path)
    : sysfsRoot_(std::move(sysfsRoot)), path_(std::move(path)),
      identity_(UsbIdentityOfTty(sysfsRoot_, TtyNameOfPath(path_)))
{
}

std::vector<std::string> ReturningDevice::places()
{
    std::vector<std::string> paths{path_};
    if (!identity_)
        return paths;
    DIR *folder = opendir((sysfsRoot_ / "class" / "tty").c_str());
    if (!folder)
        return paths;
    std::map<std::string, Listed> listed;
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
        if (tty.same && "/dev/" + name != path_)
            paths.push_back("/dev/" + name);
    }
    closedir(folder);
    listed_ = std::move(listed);
    return paths;
}
