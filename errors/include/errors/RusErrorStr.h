#pragma once
#include "platform/MessageBox.h"

#include <cstdint>
#include <string>

// Russian text of a Windows system error code, in code page 1251. Callers pass the
// unsigned last-error value unchanged in its bits; a code without a row of its own
// gets the text for an unknown error.
std::string ErrorText(std::int32_t code);

// Error box with that text; returns once the user has closed it.
void ShowError(std::int32_t code);

// Error box with a text of the program's own, in code page 1251, under the
// same caption; one with a time limit closes by itself once it has passed.
void ShowErrorText(const std::string &text, DWORD milliseconds = INFINITE);

// Error box for the calling thread's last-error value.
void ShowLastError();

// The error box of a step the program's first design did not have: what was
// being done (UTF-8, such as "Запись в файл"), a colon, and the code's text.
std::string ErrorTextWhile(const std::string &doing, std::int32_t code);
void ShowErrorWhile(const std::string &doing, std::int32_t code);
void ShowLastErrorWhile(const std::string &doing);
