#pragma once
// The serial operations of kernel32, under their Windows names and with their
// Windows results: success as a BOOL, the reason in GetLastError() as a Windows
// system error code.
#include "platform/LastError.h"
#include "platform/WinError.h"
#include "platform/WinTypes.h"
#include "serial/CommRecords.h"

#ifdef _WIN32
// kernel32 has these: ours, with the checks and the handle table below, take
// names of their own so that kernel32's are never replaced. The Windows device
// backend calls kernel32's through ::, never including this header.
#define CreateFileA MorvikCreateFileA
#define GetCommState MorvikGetCommState
#define SetCommState MorvikSetCommState
#define SetCommTimeouts MorvikSetCommTimeouts
#define ReadFile MorvikReadFile
#define WriteFile MorvikWriteFile
#define TransmitCommChar MorvikTransmitCommChar
#define EscapeCommFunction MorvikEscapeCommFunction
#define SetCommBreak MorvikSetCommBreak
#define ClearCommBreak MorvikClearCommBreak
#define GetCommModemStatus MorvikGetCommModemStatus
#define GetCommProperties MorvikGetCommProperties
#define CloseHandle MorvikCloseHandle
#else
constexpr DWORD GENERIC_READ = 0x80000000u;
constexpr DWORD GENERIC_WRITE = 0x40000000u;
constexpr DWORD OPEN_EXISTING = 3;
#endif

// Every call on 0, INVALID_HANDLE_VALUE or a closed handle fails with
// ERROR_INVALID_HANDLE; a missing record pointer fails with
// ERROR_INVALID_PARAMETER. A success leaves the last-error value as it was.

// Opens a serial device by name for exclusive use. Only the forms the program
// uses are accepted (read and write access, share mode 0, no security
// attributes, OPEN_EXISTING, no flags, no template); others fail with
// ERROR_INVALID_PARAMETER. The empty name fails with ERROR_PATH_NOT_FOUND.
HANDLE CreateFileA(LPCSTR fileName, DWORD desiredAccess, DWORD shareMode, void *securityAttributes,
                   DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE templateFile);
BOOL GetCommState(HANDLE file, DCB *dcb);
BOOL SetCommState(HANDLE file, DCB *dcb);
// Only the "return at once" read time-outs are offered: ReadIntervalTimeout
// MAXDWORD with both read totals 0 (the write time-outs are free, nothing here
// writes with them). Anything else fails with ERROR_INVALID_PARAMETER. Reads
// return at once from the open on, before any SetCommTimeouts too.
BOOL SetCommTimeouts(HANDLE file, COMMTIMEOUTS *timeouts);
// Synchronous only: an overlapped record or a missing count fails with
// ERROR_INVALID_PARAMETER. The count is set to 0 first, as Windows does.
BOOL ReadFile(HANDLE file, void *buffer, DWORD bytesToRead, DWORD *bytesRead, void *overlapped);
// Never waits either: writes what the driver's output queue takes now, possibly
// nothing (flow control holds the line, or the queue is full), which is not a
// failure; GetCommWriteReadiness says when to write again. Synchronous only, as
// ReadFile; the count is set to 0 first.
BOOL WriteFile(HANDLE file, const void *buffer, DWORD bytesToWrite, DWORD *bytesWritten, void *overlapped);
BOOL TransmitCommChar(HANDLE file, char ch);
BOOL EscapeCommFunction(HANDLE file, DWORD func);
// Holds the line in BREAK (SetCommBreak) until ClearCommBreak; nothing is sent meanwhile.
BOOL SetCommBreak(HANDLE file);
BOOL ClearCommBreak(HANDLE file);
BOOL GetCommModemStatus(HANDLE file, DWORD *modemStat);
BOOL GetCommProperties(HANDLE file, COMMPROP *commProp);
BOOL CloseHandle(HANDLE object);
