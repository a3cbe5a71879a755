#pragma once
#include "terminal/history/SpillFile.h"

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <vector>

// An array that grows for as long as the history does. Memory keeps its last
// one to two chunks, which appends may still change or pop; each older chunk
// goes whole into a private file (SpillFile) and is read back from there, so
// memory stays bounded however long the array grows. Where the disk refuses
// a chunk, the rest stays in memory and nothing is lost.
template <typename T> class SpilledArray {
    static_assert(std::is_trivially_copyable_v<T>, "entries are written to the file as their bytes");

public:
    static constexpr std::size_t kDefaultChunkLength = 64 * 1024 / sizeof(T);

    explicit SpilledArray(SpillFile::FileMaker makeFile = HistoryFile::Create,
                          std::size_t chunkLength = kDefaultChunkLength)
        : spill_(std::move(makeFile)), chunk_(std::max<std::size_t>(chunkLength, 1))
    {
    }

    std::size_t size() const { return spilled_ + memory_.size(); }
    bool empty() const { return size() == 0; }
    // Whether entries are kept in memory because the disk did not take them.
    bool inMemory() const { return spill_.refused(); }
    // Entries held in the file.
    std::size_t spilled() const { return spilled_; }

    void push_back(const T &value)
    {
        memory_.push_back(value);
        if (memory_.size() >= 2 * chunk_ && !spill_.refused())
            spillChunk();
    }
    void pop_back()
    {
        memory_.pop_back();
        if (memory_.empty() && spilled_ > 0) {
            memory_.resize(chunk_);
            spill_.takeBack(chunk_ * sizeof(T), reinterpret_cast<char *>(memory_.data()));
            spilled_ -= chunk_;
        }
    }
    // The last entry, which is always in memory.
    T &back() { return memory_.back(); }
    const T &back() const { return memory_.back(); }

    // count entries from first, all of them held, into out: one read of the
    // file for those in it.
    void read(std::size_t first, std::size_t count, T *out) const
    {
        const std::size_t fromFile = first < spilled_ ? std::min(count, spilled_ - first) : 0;
        spill_.read(first * sizeof(T), fromFile * sizeof(T), reinterpret_cast<char *>(out));
        if (count > fromFile)
            std::copy_n(memory_.data() + (first + fromFile - spilled_), count - fromFile, out + fromFile);
    }
    T at(std::size_t index) const
    {
        T value;
        read(index, 1, &value);
        return value;
    }

    // Holds nothing, and gives the memory and the file's disk space back.
    void clear()
    {
        std::vector<T>().swap(memory_);
        spilled_ = 0;
        spill_.clear();
    }

private:
    void spillChunk()
    {
        if (!spill_.append(reinterpret_cast<const char *>(memory_.data()), chunk_ * sizeof(T)))
            return;
        memory_.erase(memory_.begin(), memory_.begin() + static_cast<std::ptrdiff_t>(chunk_));
        spilled_ += chunk_;
    }

    SpillFile spill_;
    std::size_t chunk_;
    std::size_t spilled_ = 0;
    // The entries from spilled_ on.
    std::vector<T> memory_;
};
