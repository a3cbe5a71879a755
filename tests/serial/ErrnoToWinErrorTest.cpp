/*
 * Checks how errno values become Windows error codes. One test goes through the values with a code
 * of their own, several of which share one, and the other shows that the rest fall back to
 * ERROR_GEN_FAILURE.
 */
#include "posix/ErrnoToWinError.h"

#include "platform/WinError.h"

#include <gtest/gtest.h>

#include <cerrno>

TEST(ErrnoToWinError, MapsEachKnownErrno)
{
    struct Case {
        int error;
        DWORD code;
    } const cases[] = {
        {ENOENT, ERROR_FILE_NOT_FOUND},
        {ENODEV, ERROR_FILE_NOT_FOUND},
        {ENXIO, ERROR_FILE_NOT_FOUND},
        {ENOTDIR, ERROR_PATH_NOT_FOUND},
        {ENAMETOOLONG, ERROR_FILENAME_EXCED_RANGE},
        {ELOOP, ERROR_CANT_RESOLVE_FILENAME},
        {EACCES, ERROR_ACCESS_DENIED},
        {EPERM, ERROR_ACCESS_DENIED},
        {EBUSY, ERROR_ACCESS_DENIED},
        {EISDIR, ERROR_ACCESS_DENIED},
        {EMFILE, ERROR_TOO_MANY_OPEN_FILES},
        {ENFILE, ERROR_TOO_MANY_OPEN_FILES},
        {ENOMEM, ERROR_NOT_ENOUGH_MEMORY},
        {EINVAL, ERROR_INVALID_PARAMETER},
        {ENOTTY, ERROR_INVALID_FUNCTION},
        {EOPNOTSUPP, ERROR_NOT_SUPPORTED},
        {EIO, ERROR_IO_DEVICE},
        {EBADF, ERROR_INVALID_HANDLE},
        {EAGAIN, ERROR_BUSY},
        {EWOULDBLOCK, ERROR_BUSY},
        {EINTR, ERROR_OPERATION_ABORTED},
        {ETIMEDOUT, ERROR_SEM_TIMEOUT},
    };
    // EAGAIN and EWOULDBLOCK are the same number on Linux, so their two rows must expect the same
    // code.
    for (const Case &c : cases)
        EXPECT_EQ(WinErrorFromErrno(c.error), c.code) << c.error;
}

TEST(ErrnoToWinError, AnythingElseIsADeviceThatDoesNotWork)
{
    // Even 0 gives the failure code, so the result cannot tell a caller whether a call succeeded.
    for (int error : {0, EPROTO, EPIPE, ESHUTDOWN, EOVERFLOW, 4095})
        EXPECT_EQ(WinErrorFromErrno(error), ERROR_GEN_FAILURE) << error;
}
