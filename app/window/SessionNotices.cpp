/*
 * Builds the notices about bytes left unsent or unlogged, composing them in UTF-8 with the count
 * and converting the whole to code page 1251.
 */
#include "app/window/SessionNotices.h"

#include "platform/CodePage1251.h"

std::string UnsentText(std::size_t count)
{
    return Utf8ToCp1251("Не отправлено набранных байт: " + std::to_string(count) +
                        ". Устройство так и не разрешило передачу (XOFF или нет сигнала CTS).");
}

std::string UnloggedText(std::size_t count)
{
    return Utf8ToCp1251("Запись в файл не завершена: диск не принимал данные, и последние принятые байты (" +
                        std::to_string(count) + ") в файл не попали.");
}
