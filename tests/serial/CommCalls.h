/*
 * Provides a table of the serial calls, each wrapped so that it needs nothing but a handle. A test
 * walks the table, runs each entry on a handle of its choice and judges the BOOL it returns and
 * the last error. The operation code lets the same test tell the fake device which call to fail.
 */
#pragma once
// Every call on an open handle, each as the program makes it, for the tests
// that walk them all.
#include "serial/Comm.h"
#include "testing/FakeDevice.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

struct CommCall {
    CommOp op;
    const char *name;
    std::function<BOOL(HANDLE)> run;
};

// CloseHandle comes last because it ends the handle; a test that walks the whole list on one
// handle must skip it or open a new one.
inline std::vector<CommCall> EveryCommCall()
{
    return {
        {CommOp::GetCommState, "GetCommState",
         [](HANDLE h) {
             DCB d{};
             return GetCommState(h, &d);
         }},
        {CommOp::SetCommState, "SetCommState",
         [](HANDLE h) {
             DCB d{};
             d.BaudRate = 9600;
             d.ByteSize = 8;
             return SetCommState(h, &d);
         }},
        {CommOp::SetCommTimeouts, "SetCommTimeouts",
         [](HANDLE h) {
             COMMTIMEOUTS t{};
             t.ReadIntervalTimeout = MAXDWORD;
             return SetCommTimeouts(h, &t);
         }},
        {CommOp::ReadFile, "ReadFile",
         [](HANDLE h) {
             char buffer[4];
             // Starts at a value other than zero, so the check below proves that the call reset
             // the count, even when it fails.
             DWORD count = 7;
             const BOOL ok = ReadFile(h, buffer, sizeof buffer, &count, nullptr);
             EXPECT_EQ(count, 0u);
             return ok;
         }},
        {CommOp::WriteFile, "WriteFile",
         [](HANDLE h) {
             DWORD count = 7;
             // Zero bytes, so a successful run adds nothing to the device's output.
             const BOOL ok = WriteFile(h, "w", 0, &count, nullptr);
             EXPECT_EQ(count, 0u);
             return ok;
         }},
        {CommOp::TransmitCommChar, "TransmitCommChar", [](HANDLE h) { return TransmitCommChar(h, 'a'); }},
        {CommOp::EscapeCommFunction, "EscapeCommFunction", [](HANDLE h) { return EscapeCommFunction(h, CLRRTS); }},
        {CommOp::GetCommModemStatus, "GetCommModemStatus",
         [](HANDLE h) {
             DWORD s;
             return GetCommModemStatus(h, &s);
         }},
        {CommOp::GetCommProperties, "GetCommProperties",
         [](HANDLE h) {
             COMMPROP p{};
             return GetCommProperties(h, &p);
         }},
        {CommOp::CloseHandle, "CloseHandle", [](HANDLE h) { return CloseHandle(h); }},
    };
}
