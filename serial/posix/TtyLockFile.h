#pragma once
#include "platform/WinTypes.h"

#include <string>

// The lock file LCK..<tty> that serial programs on Linux (minicom, the Qt serial
// port module, picocom) keep in /run/lock while they use a port, holding the
// owner's pid as text. Ours is written as they write theirs: ten characters
// wide and a newline.
class TtyLockFile {
public:
    TtyLockFile() = default;
    ~TtyLockFile() { release(); }
    TtyLockFile(TtyLockFile &&other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }
    TtyLockFile(const TtyLockFile &) = delete;
    TtyLockFile &operator=(const TtyLockFile &) = delete;
    TtyLockFile &operator=(TtyLockFile &&) = delete;

    // ERROR_ACCESS_DENIED while a live process holds the tty, or a lock that
    // cannot be read is there. A lock left by a dead process is taken over. A
    // folder we may not write to leaves the tty without our lock, which is no
    // failure: the tty's own exclusive use still keeps others out.
    DWORD take(const std::string &folder, const std::string &ttyName);
    // Removes our lock file, if one was written.
    void release();

private:
    std::string path_;
};
