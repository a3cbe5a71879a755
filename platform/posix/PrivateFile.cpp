/*
 * Opens folders and nameless files through descriptors, reporting failure as -1 with errno. The
 * folder is opened first and its descriptor is then passed to CreatePrivateFile, which tries
 * O_TMPFILE and falls back to CreateRemovedFile with random names.
 */
#include "platform/PrivateFile.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t kFileMode = 0600;
constexpr int kNameTries = 16;

// A path from the environment; a relative one counts as none, as the XDG rules say.
std::string Variable(const char *name)
{
    const char *value = std::getenv(name);
    return value && value[0] == '/' ? value : "";
}

std::string RandomName()
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device source;
    std::string name = "morvik-";
    // The array's size includes its terminating zero, so one is taken off to keep that zero out of
    // the name.
    for (int i = 0; i < 12; ++i)
        name += kLetters[source() % (sizeof(kLetters) - 1)];
    return name;
}

} // namespace

int OpenOwnFolder(const std::string &path)
{
    // A folder already there is accepted for now; the open and the owner check below decide
    // whether it will do.
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return -1;
    const int folder = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0)
        return -1;
    struct stat status {};
    // The owner is read from the open descriptor, not the path, so the folder checked is the one
    // returned.
    if (fstat(folder, &status) != 0 || status.st_uid != geteuid()) {
        close(folder);
        errno = EPERM;
        return -1;
    }
    return folder;
}

int OpenOwnCacheFolder()
{
    std::string cache = Variable("XDG_CACHE_HOME");
    if (cache.empty() && !Variable("HOME").empty())
        cache = Variable("HOME") + "/.cache";
    if (cache.empty()) {
        errno = ENOENT;
        return -1;
    }
    // The result can be ignored: if the parent is still missing, making the folder inside it fails
    // and sets errno.
    mkdir(cache.c_str(), 0700);
    return OpenOwnFolder(cache + "/morvik");
}

int CreatePrivateFile(int folder)
{
    const int file = openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, kFileMode);
    // These codes mean that the kernel or file system lacks O_TMPFILE; another failure, such as a
    // full disk, is returned at once.
    if (file >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
        return file;
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        const int named = CreateRemovedFile(folder, RandomName());
        // Only a name already taken is worth another try.
        if (named >= 0 || errno != EEXIST)
            return named;
    }
    return -1;
}

int CreateRemovedFile(int folder, const std::string &name)
{
    const int file = openat(folder, name.c_str(), O_CREAT | O_EXCL | O_NOFOLLOW | O_RDWR | O_CLOEXEC, kFileMode);
    if (file < 0)
        return -1;
    if (unlinkat(folder, name.c_str(), 0) != 0) {
        // close may change errno, so the reason unlinkat failed is kept across it.
        const int error = errno;
        close(file);
        errno = error;
        return -1;
    }
    return file;
}
