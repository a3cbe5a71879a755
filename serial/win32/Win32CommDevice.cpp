#include "win32/Win32CommDevice.h"

#include "serial/CommChecks.h"

#include <initializer_list>

namespace {
// The most one bulk write hands the driver.
constexpr DWORD kWriteBytes = 64 * 1024;

DWORD Code(BOOL ok)
{
    return ok ? ERROR_SUCCESS : ::GetLastError();
}

// An event of its own per call, so that a write never wakes the readiness.
struct OwnEvent {
    HANDLE handle = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ~OwnEvent()
    {
        if (handle)
            ::CloseHandle(handle);
    }
};
} // namespace

// sent_ starts signalled: no write is pending.
Win32CommDevice::Win32CommDevice(HANDLE port)
    : port_(port), arrived_(::CreateEventA(nullptr, TRUE, FALSE, nullptr)),
      sent_(::CreateEventA(nullptr, TRUE, TRUE, nullptr))
{
    wait_.hEvent = arrived_;
    write_.hEvent = sent_;
}

Win32CommDevice::~Win32CommDevice()
{
    close();
}

DWORD Win32CommDevice::start()
{
    if (!arrived_ || !sent_)
        return ::GetLastError();
    COMMTIMEOUTS atOnce{};
    atOnce.ReadIntervalTimeout = MAXDWORD;
    if (!::SetCommMask(port_, EV_RXCHAR) || !::SetCommTimeouts(port_, &atOnce))
        return ::GetLastError();
    return waitForCharacters();
}

// Leaves arrived_ signalled while bytes are queued: at once when the wait ends
// at once, later by the driver when a character comes.
DWORD Win32CommDevice::waitForCharacters()
{
    if (waiting_)
        return ERROR_SUCCESS;
    if (::WaitCommEvent(port_, &events_, &wait_)) {
        ::SetEvent(arrived_);
        return ERROR_SUCCESS;
    }
    const DWORD code = ::GetLastError();
    if (code != ERROR_IO_PENDING)
        return code;
    waiting_ = true;
    // A character that came before the wait began wakes no one: look once more.
    COMSTAT status{};
    DWORD errors = 0;
    if (::ClearCommError(port_, &errors, &status) && status.cbInQue > 0)
        ::SetEvent(arrived_);
    return ERROR_SUCCESS;
}

DWORD Win32CommDevice::finishOverlapped(OVERLAPPED &overlapped, DWORD &count, bool cancelIfPending)
{
    if (::GetOverlappedResult(port_, &overlapped, &count, FALSE))
        return ERROR_SUCCESS;
    DWORD code = ::GetLastError();
    if (code == ERROR_IO_INCOMPLETE && cancelIfPending) {
        ::CancelIoEx(port_, &overlapped);
        code = ::GetOverlappedResult(port_, &overlapped, &count, TRUE) ? ERROR_SUCCESS : ::GetLastError();
    }
    return code;
}

DWORD Win32CommDevice::getState(DCB &dcb)
{
    DCB state{};
    state.DCBlength = sizeof(DCB);
    if (!::GetCommState(port_, &state))
        return ::GetLastError();
    dcb = state;
    return ERROR_SUCCESS;
}

DWORD Win32CommDevice::setState(const DCB &dcb)
{
    if (const DWORD code = CheckCommState(dcb))
        return code;
    DCB state = dcb;
    state.DCBlength = sizeof(DCB);
    state.fBinary = TRUE;
    return Code(::SetCommState(port_, &state));
}

DWORD Win32CommDevice::setTimeouts(const COMMTIMEOUTS &timeouts)
{
    if (const DWORD code = CheckCommTimeouts(timeouts))
        return code;
    COMMTIMEOUTS copy = timeouts;
    return Code(::SetCommTimeouts(port_, &copy));
}

DWORD Win32CommDevice::read(void *buffer, DWORD size, DWORD &count)
{
    count = 0;
    if (waiting_) {
        DWORD unused = 0;
        const DWORD code = finishOverlapped(wait_, unused, false);
        // A wait ends early, aborted, when the port's settings change: it is simply issued again.
        if (code == ERROR_SUCCESS || code == ERROR_OPERATION_ABORTED)
            waiting_ = false;
        else if (code != ERROR_IO_INCOMPLETE)
            return code;
    }
    if (size > 0) {
        OwnEvent done;
        OVERLAPPED overlapped{};
        overlapped.hEvent = done.handle;
        // The time-outs make a read return at once with what is queued.
        if (!::ReadFile(port_, buffer, size, &count, &overlapped)) {
            const DWORD code = ::GetLastError();
            if (code != ERROR_IO_PENDING)
                return code;
            if (const DWORD finished = finishOverlapped(overlapped, count, true))
                return finished == ERROR_OPERATION_ABORTED ? ERROR_SUCCESS : finished;
        }
    }
    COMSTAT status{};
    DWORD errors = 0;
    if (!::ClearCommError(port_, &errors, &status))
        return ::GetLastError();
    if (status.cbInQue == 0 && !waiting_) {
        ::ResetEvent(arrived_);
        return waitForCharacters();
    }
    return ERROR_SUCCESS;
}

DWORD Win32CommDevice::readiness(CommReadiness &readiness)
{
    readiness.event = arrived_;
    return ERROR_SUCCESS;
}

// A port whose device is gone fails ClearCommError from then on.
DWORD Win32CommDevice::hangUp(bool &hungUp)
{
    COMSTAT status{};
    DWORD errors = 0;
    hungUp = !::ClearCommError(port_, &errors, &status);
    return ERROR_SUCCESS;
}

DWORD Win32CommDevice::stillWriting(bool &pending)
{
    pending = false;
    if (!writing_)
        return ERROR_SUCCESS;
    DWORD written = 0;
    const DWORD code = finishOverlapped(write_, written, false);
    pending = code == ERROR_IO_INCOMPLETE;
    writing_ = pending;
    return pending ? ERROR_SUCCESS : code;
}

// The bytes are copied, as the driver works on them after the call.
DWORD Win32CommDevice::write(const void *buffer, DWORD size, DWORD &count)
{
    count = 0;
    bool pending = false;
    if (const DWORD code = stillWriting(pending))
        return code;
    if (pending || size == 0)
        return ERROR_SUCCESS;
    const char *bytes = static_cast<const char *>(buffer);
    outgoing_.assign(bytes, bytes + (size < kWriteBytes ? size : kWriteBytes));
    const DWORD asked = static_cast<DWORD>(outgoing_.size());
    DWORD written = 0;
    if (::WriteFile(port_, outgoing_.data(), asked, &written, &write_)) {
        count = written;
        return ERROR_SUCCESS;
    }
    const DWORD code = ::GetLastError();
    if (code != ERROR_IO_PENDING)
        return code;
    writing_ = true;
    count = asked;
    return ERROR_SUCCESS;
}

DWORD Win32CommDevice::writeReadiness(CommReadiness &readiness)
{
    readiness.event = sent_;
    return ERROR_SUCCESS;
}

// Never waits: a byte the driver cannot take at once (flow control holds the
// line, a bulk write is pending) is taken back and reported busy, as a full
// queue is on Linux.
DWORD Win32CommDevice::transmit(char ch)
{
    bool pending = false;
    if (const DWORD code = stillWriting(pending))
        return code;
    if (pending)
        return ERROR_BUSY;
    OwnEvent done;
    OVERLAPPED overlapped{};
    overlapped.hEvent = done.handle;
    DWORD written = 0;
    if (!::WriteFile(port_, &ch, 1, &written, &overlapped)) {
        const DWORD code = ::GetLastError();
        if (code != ERROR_IO_PENDING)
            return code;
        const DWORD finished = finishOverlapped(overlapped, written, true);
        if (finished != ERROR_SUCCESS && finished != ERROR_OPERATION_ABORTED)
            return finished;
    }
    return written == 1 ? ERROR_SUCCESS : ERROR_BUSY;
}

DWORD Win32CommDevice::escape(DWORD func)
{
    DCB state{};
    if (const DWORD code = getState(state))
        return code;
    if (const DWORD code = CheckEscapeFunction(func, state.fRtsControl == RTS_CONTROL_HANDSHAKE))
        return code;
    return Code(::EscapeCommFunction(port_, func));
}

DWORD Win32CommDevice::setBreak(bool on)
{
    return Code(on ? ::SetCommBreak(port_) : ::ClearCommBreak(port_));
}

DWORD Win32CommDevice::modemStatus(DWORD &status)
{
    return Code(::GetCommModemStatus(port_, &status));
}

DWORD Win32CommDevice::properties(COMMPROP &prop)
{
    COMMPROP got{};
    got.wPacketLength = sizeof(COMMPROP);
    if (!::GetCommProperties(port_, &got))
        return ::GetLastError();
    prop = got;
    return ERROR_SUCCESS;
}

DWORD Win32CommDevice::close()
{
    DWORD code = ERROR_SUCCESS;
    if (port_ != INVALID_HANDLE_VALUE) {
        ::CancelIoEx(port_, nullptr);
        DWORD unused = 0;
        if (waiting_) {
            ::GetOverlappedResult(port_, &wait_, &unused, TRUE);
            waiting_ = false;
        }
        if (writing_) {
            ::GetOverlappedResult(port_, &write_, &unused, TRUE);
            writing_ = false;
        }
        code = Code(::CloseHandle(port_));
        port_ = INVALID_HANDLE_VALUE;
    }
    for (HANDLE *event : {&arrived_, &sent_}) {
        if (*event) {
            ::CloseHandle(*event);
            *event = nullptr;
        }
    }
    return code;
}
