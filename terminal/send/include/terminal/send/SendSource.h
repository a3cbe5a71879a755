#pragma once
#include "platform/WinTypes.h"

#include <cstdint>
#include <string>
#include <utility>

// What is sent, handed over in bounded chunks so that no read of a file holds
// up the one who sends.
class SendSource {
public:
    struct Chunk {
        std::string bytes;
        // How many of the source's own bytes (the file's, the paste's) the chunk
        // stands for: a text's line breaks and encoding change its length.
        std::uint64_t sourceBytes = 0;
    };

    virtual ~SendSource() = default;
    // The next chunk; false at the end or on a failure (see error).
    virtual bool next(Chunk &chunk) = 0;
    // ERROR_SUCCESS, or the system error code that ended the source early.
    virtual DWORD error() const = 0;
    // The source's own size, as known at the start.
    virtual std::uint64_t size() const = 0;
};

// Bytes held in memory, such as a paste.
class BytesSource : public SendSource {
public:
    explicit BytesSource(std::string bytes) : bytes_(std::move(bytes)) {}
    bool next(Chunk &chunk) override
    {
        if (done_)
            return false;
        done_ = true;
        chunk = {std::move(bytes_), size_};
        return !chunk.bytes.empty();
    }
    DWORD error() const override { return 0; }
    std::uint64_t size() const override { return size_; }

private:
    std::string bytes_;
    std::uint64_t size_ = bytes_.size();
    bool done_ = false;
};
