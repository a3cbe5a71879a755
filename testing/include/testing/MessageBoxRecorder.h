#pragma once
#include "platform/MessageBox.h"

#include <string>
#include <vector>

// Stands in for the message box while alive and keeps what each call was given.
class MessageBoxRecorder {
public:
    struct Call {
        HWND owner;
        std::string text;
        std::string caption;
        UINT type;
        // INFINITE but for a box that closes by itself.
        DWORD milliseconds;
    };

    MessageBoxRecorder();
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder &) = delete;
    MessageBoxRecorder &operator=(const MessageBoxRecorder &) = delete;

    std::vector<Call> calls;
    // Runs inside each call, before it returns, as a user's wait at the box would.
    std::function<void()> whileShown;

private:
    MessageBoxImpl previous_;
};
