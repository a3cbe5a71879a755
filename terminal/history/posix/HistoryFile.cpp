/*
 * Appends bytes to a private file and reads them back from any offset. Create tries the cache
 * folder, then the temporary one, and the object owns the descriptor until its destructor closes
 * it. Appends go to the descriptor's own position, which pread leaves alone and shrink moves to
 * the new end, so it keeps in step with size_.
 */
#include "terminal/history/HistoryFile.h"

#include "platform/PrivateFile.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string Variable(const char *name)
{
    const char *value = std::getenv(name);
    // A relative path counts as unset, since its meaning would depend on the current directory.
    return value && value[0] == '/' ? value : "";
}

int CreateInCacheFolder()
{
    const int folder = OpenOwnCacheFolder();
    if (folder < 0)
        return -1;
    const int file = CreatePrivateFile(folder);
    close(folder);
    return file;
}

int CreateInTemporaryFolder()
{
    const std::string temporary = Variable("TMPDIR").empty() ? "/tmp" : Variable("TMPDIR");
    const int folder = open(temporary.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return -1;
    const int file = CreatePrivateFile(folder);
    close(folder);
    return file;
}

} // namespace

std::unique_ptr<HistoryFile> HistoryFile::Create()
{
    // A size limit (ulimit -f) then fails a write instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    int file = CreateInCacheFolder();
    if (file < 0)
        file = CreateInTemporaryFolder();
    return file < 0 ? nullptr : std::make_unique<HistoryFile>(file);
}

HistoryFile::HistoryFile(int descriptor) : descriptor_(descriptor) {}

HistoryFile::~HistoryFile()
{
    close(descriptor_);
}

std::size_t HistoryFile::append(const char *bytes, std::size_t count)
{
    std::size_t written = 0;
    // With 10000 bytes to write and room for 4096, one write takes 4096, the next fails, and 4096
    // is both returned and added to size_.
    while (written < count) {
        const ssize_t step = write(descriptor_, bytes + written, count - written);
        if (step < 0 && errno == EINTR)
            continue;
        if (step <= 0)
            break;
        written += static_cast<std::size_t>(step);
    }
    size_ += written;
    return written;
}

bool HistoryFile::read(std::size_t offset, std::size_t count, char *out) const
{
    std::size_t done = 0;
    while (done < count) {
        const ssize_t step = pread(descriptor_, out + done, count - done, static_cast<off_t>(offset + done));
        if (step < 0 && errno == EINTR)
            continue;
        // Zero means the file ends before the range does; retrying would loop forever.
        if (step <= 0)
            return false;
        done += static_cast<std::size_t>(step);
    }
    return true;
}

bool HistoryFile::shrink(std::size_t size)
{
    const auto at = static_cast<off_t>(size);
    // ftruncate leaves the position alone, so without the seek the next append would leave a gap
    // of zeros.
    if (ftruncate(descriptor_, at) != 0 || lseek(descriptor_, at, SEEK_SET) != at)
        return false;
    size_ = size;
    return true;
}
