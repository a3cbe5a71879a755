#include "terminal/history/SpillFile.h"

#include <cstring>

bool SpillFile::append(const char *bytes, std::size_t count)
{
    if (refused_)
        return false;
    if (!file_)
        file_ = makeFile_();
    // A piece the disk took only in part stays past size_, never read.
    refused_ = !file_ || file_->append(bytes, count) != count;
    if (!refused_)
        size_ += count;
    return !refused_;
}

void SpillFile::takeBack(std::size_t count, char *out)
{
    read(size_ - count, count, out);
    size_ -= count;
    // Where the file cannot be cut, the next piece would not follow the ones
    // before it: the rest stays in memory.
    if (!refused_ && !file_->shrink(size_))
        refused_ = true;
}

void SpillFile::read(std::size_t offset, std::size_t count, char *out) const
{
    if (count > 0 && !file_->read(offset, count, out))
        std::memset(out, 0, count);
}

void SpillFile::clear()
{
    size_ = 0;
    refused_ = false;
    if (file_ && !file_->clear())
        file_.reset();
}
