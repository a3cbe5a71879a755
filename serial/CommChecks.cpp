/*
 * Decides which serial settings are accepted, without touching a device: each check looks only at
 * its arguments and returns ERROR_SUCCESS or ERROR_INVALID_PARAMETER.
 */
#include "serial/CommChecks.h"

DWORD CheckCommState(const DCB &dcb)
{
    const bool frameKnown = dcb.BaudRate != 0 && dcb.ByteSize >= 5 && dcb.ByteSize <= 8 && dcb.Parity <= SPACEPARITY &&
                            dcb.StopBits <= TWOSTOPBITS;
    // One and a half stop bits go only with 5 data bits, and two only with 6 to 8: 8 bits with
    // ONE5STOPBITS is refused.
    const bool stopBitsFit =
        (dcb.StopBits != ONE5STOPBITS || dcb.ByteSize == 5) && (dcb.StopBits != TWOSTOPBITS || dcb.ByteSize != 5);
    const bool xonXoffDistinct = !(dcb.fOutX || dcb.fInX) || dcb.XonChar != dcb.XoffChar;
    const bool rtsHandshake = dcb.fRtsControl == RTS_CONTROL_HANDSHAKE;
    // Linux switches RTS and CTS flow control with one flag, CRTSCTS, so both must be on or both
    // off.
    const bool linuxCanDo = !dcb.fOutxDsrFlow && !dcb.fDsrSensitivity && dcb.fDtrControl != DTR_CONTROL_HANDSHAKE &&
                            dcb.fRtsControl != RTS_CONTROL_TOGGLE && bool(dcb.fOutxCtsFlow) == rtsHandshake &&
                            !dcb.fNull && !dcb.fErrorChar && !dcb.fAbortOnError;
    return frameKnown && stopBitsFit && xonXoffDistinct && linuxCanDo ? ERROR_SUCCESS : ERROR_INVALID_PARAMETER;
}

DWORD CheckCommTimeouts(const COMMTIMEOUTS &timeouts)
{
    // Only this combination makes a read return at once with whatever has already arrived.
    const bool returnAtOnce = timeouts.ReadIntervalTimeout == MAXDWORD && timeouts.ReadTotalTimeoutMultiplier == 0 &&
                              timeouts.ReadTotalTimeoutConstant == 0;
    return returnAtOnce ? ERROR_SUCCESS : ERROR_INVALID_PARAMETER;
}

DWORD CheckEscapeFunction(DWORD func, bool rtsHandshake)
{
    switch (func) {
    case SETDTR:
    case CLRDTR:
        return ERROR_SUCCESS;
    // Under handshake the driver moves RTS itself, so setting it by hand is refused.
    case SETRTS:
    case CLRRTS:
        return rtsHandshake ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
    default:
        return ERROR_INVALID_PARAMETER;
    }
}
