#include "testing/WindowUnderTest.h"

#include "app/console/ConsolePane.h"
#include "platform/CodePage1251.h"

#include <QCoreApplication>
#include <QPushButton>

#include <stdexcept>

const QByteArray kFirstLine = QByteArray::fromStdString(Utf8ToCp1251("Окно для вывода данных.\r\n"));

ConsolePane *ConsoleOf(TForm_Morvik &form)
{
    return Child<ConsolePane>(form, "Memo1");
}

bool Connected(TForm_Morvik &form)
{
    return !Child<QPushButton>(form, "Button1")->isEnabled() && Child<QPushButton>(form, "Button2")->isEnabled() &&
           form.Timer1->isActive();
}

std::unique_ptr<TForm_Morvik> ConnectedWindow(const std::string &port)
{
    auto form = std::make_unique<TForm_Morvik>(RegisteringPorts({port}));
    form->show();
    form->Button1Click();
    QCoreApplication::processEvents();
    if (!form->Timer1->isActive())
        throw std::runtime_error("connect failed on " + port);
    return form;
}

QStringList BoxTexts(const MessageBoxRecorder &boxes)
{
    QStringList texts;
    for (const MessageBoxRecorder::Call &call : boxes.calls)
        texts << QString::fromStdString(Cp1251ToUtf8(call.text));
    return texts;
}

QStringList OneBox(const std::string &text)
{
    return {QString::fromStdString(Cp1251ToUtf8(text))};
}
