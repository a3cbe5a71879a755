#include "posix/ErrnoToWinError.h"

#include "platform/WinError.h"

#include <cerrno>

DWORD LastErrno()
{
    return WinErrorFromErrno(errno);
}

DWORD WinErrorFromErrno(int error)
{
    switch (error) {
    // No such port: Windows answers a name without a device behind it with 2,
    // a path through something that is not a folder with 3.
    case ENOENT:
    case ENODEV:
    case ENXIO:
        return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case ENAMETOOLONG:
        return ERROR_FILENAME_EXCED_RANGE;
    case ELOOP:
        return ERROR_CANT_RESOLVE_FILENAME;
    // No right to it, or someone else has it (TIOCEXCL answers EBUSY): Windows
    // says 5 for a port in use. A folder opened as a file is 5 there as well.
    case EACCES:
    case EPERM:
    case EBUSY:
    case EISDIR:
        return ERROR_ACCESS_DENIED;
    case EMFILE:
    case ENFILE:
        return ERROR_TOO_MANY_OPEN_FILES;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    case EINVAL:
        return ERROR_INVALID_PARAMETER;
    // A request the device does not know: Windows turns an unsupported device
    // request into ERROR_INVALID_FUNCTION.
    case ENOTTY:
        return ERROR_INVALID_FUNCTION;
    case EOPNOTSUPP:
        return ERROR_NOT_SUPPORTED;
    case EIO:
        return ERROR_IO_DEVICE;
    case EBADF:
        return ERROR_INVALID_HANDLE;
    // The device cannot take a byte now (its output queue is full).
    case EAGAIN:
        return ERROR_BUSY;
    case EINTR:
        return ERROR_OPERATION_ABORTED;
    case ETIMEDOUT:
        return ERROR_SEM_TIMEOUT;
    default:
        return ERROR_GEN_FAILURE;
    }
}
