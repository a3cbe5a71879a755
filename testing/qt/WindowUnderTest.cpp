#include "testing/WindowUnderTest.h"

#include "app/ConsolePane.h"
#include "platform/CodePage1251.h"

#include <QCoreApplication>
#include <QPushButton>

#include <stdexcept>

const QByteArray kFirstLine = QByteArray::fromStdString(Utf8ToCp1251("Окно для вывода данных.\r\n"));

ConsolePane *consoleOf(TForm_Morvik &form)
{
    return child<ConsolePane>(form, "Memo1");
}

bool connected(TForm_Morvik &form)
{
    return !child<QPushButton>(form, "Button1")->isEnabled() && child<QPushButton>(form, "Button2")->isEnabled() &&
           form.Timer1->isActive();
}

std::unique_ptr<TForm_Morvik> connectedWindow(const std::string &port)
{
    auto form = std::make_unique<TForm_Morvik>(RegisteringPorts({port}));
    form->show();
    form->Button1Click();
    QCoreApplication::processEvents();
    if (!form->Timer1->isActive())
        throw std::runtime_error("connect failed on " + port);
    return form;
}

QStringList boxTexts(const MessageBoxRecorder &boxes)
{
    QStringList texts;
    for (const MessageBoxRecorder::Call &call : boxes.calls)
        texts << QString::fromStdString(Cp1251ToUtf8(call.text));
    return texts;
}

QStringList oneBox(const std::string &text)
{
    return {QString::fromStdString(Cp1251ToUtf8(text))};
}
