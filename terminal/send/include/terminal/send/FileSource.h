#pragma once
#include "terminal/send/SendSource.h"

#include <string>

// A file read a chunk at a time. The file is opened at once; a file that is
// removed while it is sent is sent whole, as it was opened; one that shrinks
// ends early with ERROR_HANDLE_EOF.
class FileSource : public SendSource {
public:
    static constexpr std::size_t kChunkBytes = 64 * 1024;

    explicit FileSource(const std::string &path);
    ~FileSource() override;
    FileSource(const FileSource &) = delete;
    FileSource &operator=(const FileSource &) = delete;

    bool next(Chunk &chunk) override;
    DWORD error() const override { return error_; }
    std::uint64_t size() const override { return size_; }

private:
    int fd_ = -1;
    DWORD error_ = 0;
    std::uint64_t size_ = 0;
    std::uint64_t read_ = 0;
};

// The Windows system error code for a file that cannot be read with this errno.
DWORD ReadFileErrorFromErrno(int error);
