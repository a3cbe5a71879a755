/*
 * Checks the Windows error code that each errno value of a failed log file turns into.
 */
#include "terminal/log/LogFileError.h"
#include "platform/WinError.h"

#include <gtest/gtest.h>

#include <cerrno>

TEST(LogFileErrorTest, EachFailureOfAFileHasItsWindowsCode)
{
    // Several causes share one code where they mean the same to the user: a full disk, a spent
    // quota and a file grown too large all become ERROR_DISK_FULL. EPROTO gets the general
    // ERROR_GEN_FAILURE.
    const struct {
        int error;
        DWORD code;
    } cases[] = {
        {ENOENT, ERROR_PATH_NOT_FOUND},
        {ENOTDIR, ERROR_PATH_NOT_FOUND},
        {EACCES, ERROR_ACCESS_DENIED},
        {EPERM, ERROR_ACCESS_DENIED},
        {EISDIR, ERROR_ACCESS_DENIED},
        {EROFS, ERROR_WRITE_PROTECT},
        {ENOSPC, ERROR_DISK_FULL},
        {EDQUOT, ERROR_DISK_FULL},
        {EFBIG, ERROR_DISK_FULL},
        {ENAMETOOLONG, ERROR_FILENAME_EXCED_RANGE},
        {EMFILE, ERROR_TOO_MANY_OPEN_FILES},
        {ENOMEM, ERROR_NOT_ENOUGH_MEMORY},
        {EPIPE, ERROR_NO_DATA},
        {EIO, ERROR_IO_DEVICE},
        {ENODEV, ERROR_IO_DEVICE},
        {ENXIO, ERROR_IO_DEVICE},
        {EPROTO, ERROR_GEN_FAILURE},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LogFileErrorFromErrno(c.error), c.code) << c.error;
}
