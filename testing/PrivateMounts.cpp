/*
 * Gives the process its own user and mount namespaces, then binds files over paths that only it
 * sees that way. BindFile creates the target and Unbind removes it, so they are used as a pair,
 * after EnterPrivateMounts.
 */
#include "testing/PrivateMounts.h"

#include <fcntl.h>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

namespace {

bool WriteFile(const char *path, const std::string &text)
{
    const int fd = open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = write(fd, text.data(), text.size()) == ssize_t(text.size());
    close(fd);
    return written;
}

} // namespace

// The user keeps their own ids inside, so files keep their owners.
bool EnterPrivateMounts()
{
    // Read before unshare: afterwards the ids are unmapped until the two maps are written.
    const std::string uid = std::to_string(geteuid());
    const std::string gid = std::to_string(getegid());
    // The order matters: the kernel lets an unprivileged process write gid_map only once setgroups
    // is denied.
    return unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0 && WriteFile("/proc/self/setgroups", "deny") &&
           WriteFile("/proc/self/uid_map", uid + " " + uid + " 1") &&
           WriteFile("/proc/self/gid_map", gid + " " + gid + " 1") &&
           mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

bool BindFile(const std::string &source, const std::string &target)
{
    // A bind mount needs an existing target; O_EXCL refuses a file already there, which Unbind
    // would otherwise delete.
    const int fd = open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    close(fd);
    return mount(source.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) == 0;
}

bool Unbind(const std::string &target)
{
    return umount2(target.c_str(), MNT_DETACH) == 0 && unlink(target.c_str()) == 0;
}
