/*
 * Keeps a growing run of bytes in a file and, once that takes no more, in memory. onDisk_ is the
 * border: offsets below it are in the file, the others in memory_ at offset - onDisk_.
 */
#include "terminal/history/HistoryBytes.h"

#include "platform/HugePages.h"

#include <algorithm>
#include <cstring>

void HistoryBytes::append(const char *bytes, std::size_t count)
{
    if (count == 0)
        return;
    if (!fileTried_) {
        // Set before the attempt, so a failure is not repeated at each append.
        fileTried_ = true;
        file_ = makeFile_();
        if (file_)
            windows_ = std::make_unique<FileWindows>(file_->descriptor());
    }
    // Once the disk refused a byte, the rest follow it into memory, so the
    // bytes stay in order.
    std::size_t written = 0;
    if (file_ && memory_.empty()) {
        written = file_->append(bytes, count);
        onDisk_ += written;
    }
    // If the file took 60 of 100 bytes, the last 40 go here, and a filled memory_ keeps later
    // appends off the file.
    memory_.append(bytes + written, count - written);
    // Held for hours, megabytes of memory would cost more in page faults than in copying.
    if (memory_.capacity() != advisedCapacity_) {
        advisedCapacity_ = memory_.capacity();
        AdviseHugePages(memory_.data(), advisedCapacity_);
    }
}

const char *HistoryBytes::range(std::size_t start, std::size_t count)
{
    if (start >= onDisk_)
        return memory_.data() + (start - onDisk_);
    if (start + count <= onDisk_) {
        if (const char *mapped = windows_->at(start, count))
            return mapped;
    }
    // Ranges across the border, or not mapped, are copied; the next such call overwrites them.
    scratch_.resize(count);
    read(start, count, scratch_.data());
    return scratch_.data();
}

void HistoryBytes::read(std::size_t start, std::size_t count, char *out) const
{
    const std::size_t fromFile = start < onDisk_ ? std::min(count, onDisk_ - start) : 0;
    // Bytes that cannot be read come out as zeros.
    if (fromFile > 0 && !file_->read(start, fromFile, out))
        std::memset(out, 0, fromFile);
    if (count > fromFile)
        std::memcpy(out + fromFile, memory_.data() + (start + fromFile - onDisk_), count - fromFile);
}

void HistoryBytes::clear()
{
    memory_ = std::string();
    scratch_ = std::string();
    onDisk_ = 0;
    // The windows go before the file they map is emptied.
    if (windows_)
        windows_->clear();
    if (file_ && !file_->clear()) {
        windows_.reset();
        file_.reset();
    }
    // A kept file is used again; without one, the next append tries to make one.
    fileTried_ = file_ != nullptr;
}
