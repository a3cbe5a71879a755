/*
 * Closes the descriptor once: fd_ becomes -1 even when ::close fails.
 */
#include "posix/UniqueFd.h"

#include <cerrno>
#include <unistd.h>

int UniqueFd::close()
{
    if (fd_ < 0)
        return 0;
    const int result = ::close(fd_);
    fd_ = -1;
    return result == 0 ? 0 : errno;
}
