/*
 * Replaces the message box implementation with one that records each call and answers IDOK, until
 * destruction puts the previous one back.
 */
#include "testing/MessageBoxRecorder.h"

MessageBoxRecorder::MessageBoxRecorder()
{
    previous_ = SetMessageBoxImpl([this](HWND owner, LPCSTR text, LPCSTR caption, UINT type, DWORD milliseconds) {
        calls.push_back({owner, text ? text : "", caption ? caption : "", type, milliseconds});
        // Runs after the recording, so the hook already finds this call in calls.
        if (whileShown)
            whileShown();
        return IDOK;
    });
}

MessageBoxRecorder::~MessageBoxRecorder()
{
    SetMessageBoxImpl(std::move(previous_));
}
