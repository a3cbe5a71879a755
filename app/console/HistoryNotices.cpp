/*
 * Shows the user error boxes about the history and about copying, converting UTF-8 text to code
 * page 1251 for MessageBoxA.
 */
#include "app/console/HistoryNotices.h"

#include "platform/CodePage1251.h"
#include "platform/MessageBox.h"

#include <QCoreApplication>
#include <QTimer>

#include <string>

namespace {

void Show(const std::string &utf8)
{
    const std::string text = Utf8ToCp1251(utf8);
    const std::string title = Utf8ToCp1251(QCoreApplication::applicationName().toStdString());
    MessageBoxA(nullptr, text.c_str(), title.c_str(), MB_OK | MB_ICONERROR);
}

std::string Megabytes(qsizetype bytes)
{
    // Rounds up, so one byte over a limit of 64 MB is shown as 65 against 64.
    return std::to_string((bytes + 1024 * 1024 - 1) / (1024 * 1024));
}

} // namespace

void TellHistoryInMemory()
{
    // The zero timer shows the box from the event loop, so the caller finishes its work before the
    // modal box opens.
    QTimer::singleShot(0, [] {
        Show("Не удалось записать принятые данные на диск: он заполнен, превышена квота или папка для них "
             "недоступна. Данные, принятые дальше, хранятся в памяти; ничего не потеряно.");
    });
}

void TellCopyRefused(qsizetype length, qsizetype limit)
{
    Show("Выделено " + Megabytes(length) + " МБ: это больше, чем можно скопировать за один раз (" + Megabytes(limit) +
         " МБ). Выделите меньше и скопируйте по частям.");
}
