#pragma once
// How "Отправить файл…" sends a file, in the order the dialog lists them.
enum class SendMode { Raw, Text, Xmodem, Xmodem1k, Ymodem, Zmodem };

inline bool IsProtocol(SendMode mode)
{
    return mode != SendMode::Raw && mode != SendMode::Text;
}
