#include "app/window/Morvik.h"

#include "errors/RusErrorStr.h"
#include "platform/CodePage1251.h"
#include "platform/MessageBox.h"
#include "terminal/port/DeviceReturnWait.h"
#include "terminal/port/LineBreak.h"

// "Послать BREAK" from the console's menu: the line is held in BREAK for the
// length "Настройка порта" sets, and let go on the frame clock.

void TForm_Morvik::SendBreakClick()
{
    // With the device away there is no line to hold.
    if (deviceWait_->isWaiting())
        return;
    if (const DWORD code = lineBreak_->send(PortHandle, portOptions_.breakMs))
        ReportBreakFailure(code);
}

void TForm_Morvik::ReportBreakFailure(DWORD code)
{
    const std::string text = Utf8ToCp1251("Не удалось послать BREAK: ") + ErrorText(static_cast<std::int32_t>(code));
    const std::string title = Utf8ToCp1251(applicationTitle_.toStdString());
    MessageBoxA(nullptr, text.c_str(), title.c_str(), MB_OK | MB_ICONERROR);
}
