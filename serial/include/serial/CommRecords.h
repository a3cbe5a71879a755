/*
 * Gives builds without the Windows headers the same names, numbers and records, so that code
 * filling a DCB or testing a modem status reads alike on both. Most constants are codes to store
 * or compare whole; the MS_ values are single bits to be tested with a mask. The records start
 * from zeros, apart from DCBlength.
 */
#pragma once
// The records the serial operations of Comm.h fill and take, and the values of
// their fields: all that a device behind a handle needs to know of them.
#include "platform/WinTypes.h"

// On Windows the records and their values are <windows.h>'s, whose DCB has no
// constructor: write DCB x{} to start from zeros on both.
#ifndef _WIN32

constexpr BYTE NOPARITY = 0;
constexpr BYTE ODDPARITY = 1;
constexpr BYTE EVENPARITY = 2;
constexpr BYTE MARKPARITY = 3;
constexpr BYTE SPACEPARITY = 4;

constexpr BYTE ONESTOPBIT = 0;
// StopBits holds these codes, not a count: 1 means one and a half stop bits, and a single stop bit
// is 0.
constexpr BYTE ONE5STOPBITS = 1;
constexpr BYTE TWOSTOPBITS = 2;

constexpr DWORD DTR_CONTROL_DISABLE = 0;
constexpr DWORD DTR_CONTROL_ENABLE = 1;
constexpr DWORD DTR_CONTROL_HANDSHAKE = 2;
constexpr DWORD RTS_CONTROL_DISABLE = 0;
constexpr DWORD RTS_CONTROL_ENABLE = 1;
constexpr DWORD RTS_CONTROL_HANDSHAKE = 2;
// The highest value the two bits of fRtsControl can hold.
constexpr DWORD RTS_CONTROL_TOGGLE = 3;

// Function codes for EscapeCommFunction, not to be mixed with the control modes above: 3 is SETRTS
// here but RTS_CONTROL_TOGGLE in fRtsControl.
constexpr DWORD SETRTS = 3;
constexpr DWORD CLRRTS = 4;
constexpr DWORD SETDTR = 5;
constexpr DWORD CLRDTR = 6;

// Bits that may be set together: a status of 0x30 means CTS and DSR are both on.
constexpr DWORD MS_CTS_ON = 0x10;
constexpr DWORD MS_DSR_ON = 0x20;
constexpr DWORD MS_RING_ON = 0x40;
constexpr DWORD MS_RLSD_ON = 0x80;

constexpr DWORD SP_SERIALCOMM = 0x00000001;

// Codes, not flags, though they look like a mask: 0x003 is RS422 and not RS232 with PARALLELPORT,
// so compare with ==.
constexpr DWORD PST_UNSPECIFIED = 0x000;
constexpr DWORD PST_RS232 = 0x001;
constexpr DWORD PST_PARALLELPORT = 0x002;
constexpr DWORD PST_RS422 = 0x003;
constexpr DWORD PST_RS423 = 0x004;
constexpr DWORD PST_RS449 = 0x005;
constexpr DWORD PST_MODEM = 0x006;
constexpr DWORD PST_FAX = 0x021;
constexpr DWORD PST_SCANNER = 0x022;
constexpr DWORD PST_NETWORK_BRIDGE = 0x100;
constexpr DWORD PST_LAT = 0x101;
constexpr DWORD PST_TCPIP_TELNET = 0x102;
constexpr DWORD PST_X25 = 0x103;

struct DCB {
    DWORD DCBlength = sizeof(DCB);
    DWORD BaudRate = 0;
    DWORD fBinary : 1;
    DWORD fParity : 1;
    DWORD fOutxCtsFlow : 1;
    DWORD fOutxDsrFlow : 1;
    DWORD fDtrControl : 2;
    DWORD fDsrSensitivity : 1;
    DWORD fTXContinueOnXoff : 1;
    DWORD fOutX : 1;
    DWORD fInX : 1;
    DWORD fErrorChar : 1;
    DWORD fNull : 1;
    DWORD fRtsControl : 2;
    DWORD fAbortOnError : 1;
    // Fills up the 32 bits: the flags above take 15, this takes the other 17. A new flag must take
    // its width from here.
    DWORD fDummy2 : 17;
    WORD wReserved = 0;
    WORD XonLim = 0;
    WORD XoffLim = 0;
    BYTE ByteSize = 0;
    BYTE Parity = 0;
    BYTE StopBits = 0;
    char XonChar = 0;
    char XoffChar = 0;
    char ErrorChar = 0;
    char EofChar = 0;
    char EvtChar = 0;
    WORD wReserved1 = 0;

    // Sets the bit-fields to 0 one by one, since default initialisers on bit-fields need C++20; a
    // field left out of this list would start undefined.
    DCB()
        : fBinary(0), fParity(0), fOutxCtsFlow(0), fOutxDsrFlow(0), fDtrControl(0), fDsrSensitivity(0),
          fTXContinueOnXoff(0), fOutX(0), fInX(0), fErrorChar(0), fNull(0), fRtsControl(0), fAbortOnError(0), fDummy2(0)
    {
    }
};

// Times are in milliseconds. A total is the multiplier times the bytes asked for, plus the
// constant: with 2 and 50, a transfer of 10 bytes gets 70 ms.
struct COMMTIMEOUTS {
    DWORD ReadIntervalTimeout = 0;
    DWORD ReadTotalTimeoutMultiplier = 0;
    DWORD ReadTotalTimeoutConstant = 0;
    DWORD WriteTotalTimeoutMultiplier = 0;
    DWORD WriteTotalTimeoutConstant = 0;
};

struct COMMPROP {
    WORD wPacketLength = 0;
    WORD wPacketVersion = 0;
    DWORD dwServiceMask = 0;
    DWORD dwReserved1 = 0;
    DWORD dwMaxTxQueue = 0;
    DWORD dwMaxRxQueue = 0;
    DWORD dwMaxBaud = 0;
    // Takes one of the PST_ codes.
    DWORD dwProvSubType = 0;
    DWORD dwProvCapabilities = 0;
    DWORD dwSettableParams = 0;
    DWORD dwSettableBaud = 0;
    WORD wSettableData = 0;
    WORD wSettableStopParity = 0;
    DWORD dwCurrentTxQueue = 0;
    DWORD dwCurrentRxQueue = 0;
    DWORD dwProvSpec1 = 0;
    DWORD dwProvSpec2 = 0;
    wchar_t wcProvChar[1] = {0};
};
#endif
