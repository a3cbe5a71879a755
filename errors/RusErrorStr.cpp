/*
 * Finds the Russian text for a system error code and shows it in a message box. A binary search of
 * kErrorTable gives a row, whose index picks the text from a list converted to code page 1251 on
 * first use. The last-error functions read the thread's value, then take the same path as an
 * explicit code.
 */
#include "errors/RusErrorStr.h"

#include "errors/ErrorTable.h"
#include "platform/CodePage1251.h"
#include "platform/LastError.h"
#include "platform/MessageBox.h"

#include <algorithm>
#include <vector>

namespace {

// Parallel to kErrorTable; converted once, on first use.
const std::vector<std::string> &Cp1251Texts()
{
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> out;
        out.reserve(kErrorTable.size());
        for (const ErrorRow &row : kErrorTable)
            out.push_back(Utf8ToCp1251(row.utf8));
        return out;
    }();
    return texts;
}

const std::string &UnknownErrorText()
{
    static const std::string text = Utf8ToCp1251(u8"Неизвестная ошибка!");
    return text;
}

const std::string &BoxCaption()
{
    static const std::string text = Utf8ToCp1251(u8"Ошибка!");
    return text;
}

} // namespace

std::string ErrorText(std::int32_t code)
{
    const auto row = std::lower_bound(kErrorTable.begin(), kErrorTable.end(), code,
                                      [](const ErrorRow &r, std::int32_t c) { return r.code < c; });
    // The search stops at the first code not below the wanted one, so a code in a gap lands on the
    // next row and must be compared.
    if (row == kErrorTable.end() || row->code != code)
        return UnknownErrorText();
    return Cp1251Texts()[static_cast<std::size_t>(row - kErrorTable.begin())];
}

void ShowError(std::int32_t code)
{
    ShowErrorText(ErrorText(code));
}

void ShowErrorText(const std::string &text, DWORD milliseconds)
{
    MessageBoxTimeoutA(nullptr, text.c_str(), BoxCaption().c_str(), MB_ICONERROR | MB_OK, 0, milliseconds);
}

std::string ErrorTextWhile(const std::string &doing, std::int32_t code)
{
    // Only the step's name is UTF-8; ErrorText already returns code page 1251 and must not be
    // converted twice.
    return Utf8ToCp1251(doing) + ": " + ErrorText(code);
}

void ShowErrorWhile(const std::string &doing, std::int32_t code)
{
    const std::string text = ErrorTextWhile(doing, code);
    MessageBoxA(nullptr, text.c_str(), BoxCaption().c_str(), MB_ICONERROR | MB_OK);
}

void ShowLastErrorWhile(const std::string &doing)
{
    // Saved before the text is built, since calls made on the way may replace it.
    const DWORD lastError = GetLastError();
    ShowErrorWhile(doing, static_cast<std::int32_t>(lastError));
}

void ShowLastError()
{
    // Read before anything else can overwrite it.
    const DWORD lastError = GetLastError();
    // Same 32 bits: a value with the top bit set arrives negative.
    ShowError(static_cast<std::int32_t>(lastError));
}
