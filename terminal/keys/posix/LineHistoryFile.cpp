/*
 * Loads and stores the sent lines through a descriptor of the cache folder, so both names are
 * looked up inside that folder. Writing goes to lines.new, which is flushed, closed and then
 * renamed over lines; the rename is atomic, so a reader finds either the old file or the new one
 * whole.
 */
#include "terminal/keys/LineHistoryFile.h"

#include "platform/PrivateFile.h"
#include "terminal/keys/LineHistoryText.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr const char *kName = "lines";
constexpr const char *kNewName = "lines.new";

// Closes the folder however the function using it returns.
struct Folder {
    int descriptor = OpenOwnCacheFolder();
    ~Folder()
    {
        if (descriptor >= 0)
            close(descriptor);
    }
};

bool WriteAll(int file, const std::string &bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t step = write(file, bytes.data() + written, bytes.size() - written);
        if (step < 0 && errno == EINTR)
            continue;
        if (step <= 0)
            return false;
        // write may take fewer bytes than asked, so the next pass goes on from here.
        written += static_cast<std::size_t>(step);
    }
    return true;
}

} // namespace

std::vector<std::string> ReadLineHistory(std::size_t limit)
{
    const Folder folder;
    if (folder.descriptor < 0)
        return {};
    const int file = openat(folder.descriptor, kName, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (file < 0)
        return {};
    std::string bytes;
    char block[65536];
    ssize_t step = 0;
    // A read interrupted by a signal is tried again; 0 is the end of the file.
    while ((step = read(file, block, sizeof block)) > 0 || (step < 0 && errno == EINTR))
        if (step > 0)
            bytes.append(block, static_cast<std::size_t>(step));
    close(file);
    return LinesOfHistory(bytes, limit);
}

bool WriteLineHistory(const std::vector<std::string> &lines)
{
    const Folder folder;
    if (folder.descriptor < 0)
        return false;
    const std::string bytes = HistoryOfLines(lines);
    // A lines.new left by an interrupted run would make O_EXCL fail.
    unlinkat(folder.descriptor, kNewName, 0);
    const int file = openat(folder.descriptor, kNewName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (file < 0)
        return false;
    const bool written = WriteAll(file, bytes) && fsync(file) == 0;
    // Closed after a failed write too, so the descriptor does not leak.
    const bool closed = close(file) == 0;
    if (written && closed && renameat(folder.descriptor, kNewName, folder.descriptor, kName) == 0)
        return true;
    unlinkat(folder.descriptor, kNewName, 0);
    return false;
}
