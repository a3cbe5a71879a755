/*
 * Checks the table of error texts and the lookup by ErrorText against codes and texts written out
 * here. ListedCodes turns the runs into single codes; the first test holds the table to them, and
 * the last one expects the default text for the codes outside them. A row added or removed
 * therefore needs a change in the runs and in the expected count.
 */
#include "errors/ErrorTable.h"
#include "errors/RusErrorStr.h"
#include "platform/CodePage1251.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

// A stretch of codes without a gap; a code that stands alone has first equal to last, as in {36,
// 36}.
struct Run {
    std::int32_t first;
    std::int32_t last;
};

// The codes that have a row of their own, both ends included.
constexpr Run kRuns[] = {
    {0, 34},      {36, 36},     {38, 39},     {50, 72},     {80, 80},     {82, 89},     {100, 114},   {117, 162},
    {164, 164},   {167, 167},   {170, 170},   {173, 174},   {180, 180},   {183, 183},   {186, 187},   {196, 197},
    {199, 200},   {203, 203},   {205, 210},   {212, 212},   {214, 214},   {230, 234},   {240, 240},   {254, 255},
    {259, 259},   {266, 267},   {275, 278},   {282, 282},   {288, 288},   {298, 299},   {487, 487},   {534, 536},
    {994, 999},   {1001, 1022}, {1051, 1078}, {1100, 1132}, {1140, 1141}, {1150, 1157}, {1200, 1248}, {1300, 1338},
    {1340, 1395}, {1400, 1449}, {1500, 1503}, {1784, 1816}, {1901, 1909}, {2000, 2005}, {2202, 2202}, {2250, 2250},
    {2401, 2402}, {2404, 2404}, {3000, 3006}, {4000, 4006}, {6118, 6118},
};

// The result ascends because the runs are written in ascending order, and the binary search in the
// last test depends on that. {38, 39} adds 38 and then 39.
std::vector<std::int32_t> ListedCodes()
{
    std::vector<std::int32_t> codes;
    for (const Run &run : kRuns)
        for (std::int32_t code = run.first; code <= run.last; ++code)
            codes.push_back(code);
    return codes;
}

// Kept in code page 1251, the form in which ErrorText gives its texts.
const std::string kUnknown = Utf8ToCp1251(u8"Неизвестная ошибка!");

bool EndsWith(const std::string &text, const std::string &tail)
{
    // The size is checked first: with a text shorter than the tail, the unsigned subtraction would
    // wrap and compare would throw.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

TEST(ErrorTable, HoldsExactlyTheListedCodesInAscendingOrder)
{
    const std::vector<std::int32_t> expected = ListedCodes();
    // Guards the runs themselves: a code dropped from both the runs and the table would pass the
    // comparison below, but not this count.
    EXPECT_EQ(expected.size(), 541u);

    std::vector<std::int32_t> codes;
    for (const ErrorRow &row : kErrorTable)
        codes.push_back(row.code);
    // Finds the first code that is not below its successor, so a pair 5, 5 fails just as 6, 5
    // does.
    EXPECT_EQ(std::adjacent_find(codes.begin(), codes.end(), std::greater_equal<>()), codes.end());
    EXPECT_EQ(codes, expected);
}

TEST(ErrorTable, EveryRowFollowsTheTextRules)
{
    for (const ErrorRow &row : kErrorTable) {
        SCOPED_TRACE(row.code);
        const std::string text = ErrorText(row.code);
        EXPECT_EQ(text, Utf8ToCp1251(row.utf8));
        // Only a character the code page lacks would fail to come back.
        EXPECT_EQ(Cp1251ToUtf8(text), row.utf8);
        // Sizes are in bytes, which in code page 1251 are characters. "Ошибка!" in row 1208 sits
        // on the lower bound with 7, and row 1015 alone may reach 203.
        EXPECT_GE(text.size(), 7u);
        EXPECT_LE(text.size(), row.code == 1015 ? 203u : 202u);
        // Row 1809 has a space after its mark, and rows 1015 and 1309 have one before it. They are
        // excepted by code, so the rule stays strict for the other rows.
        EXPECT_TRUE(EndsWith(text, row.code == 1809 ? "! " : "!"));
        if (row.code != 1015 && row.code != 1309) {
            EXPECT_EQ(text.find(" !"), std::string::npos);
        }
        EXPECT_EQ(text.find_first_of("%_\n\r\t"), std::string::npos);
        // A row with the default text could not be told from a code that has no row.
        EXPECT_NE(text, kUnknown);
    }
}

TEST(ErrorText, GivenRowsReadExactly)
{
    // Compared letter for letter, so the spaces around the mark in 1015, 1309 and 1809 belong to
    // the expected texts and must not be tidied.
    struct Case {
        std::int32_t code;
        std::string_view utf8;
    } const cases[] = {
        {0, u8"Операция выполнена успешно!"},
        {1, u8"Неверная функция!"},
        {2, u8"Системе не удается найти указанный файл!"},
        {3, u8"Системе не удается найти указанный путь!"},
        {5, u8"Нет доступа!"},
        {6, u8"Неверный дескриптор!"},
        {21, u8"Устройство не готово!"},
        {22, u8"Устройство не опознает команду!"},
        {31, u8"Присоединенное к системе устройство не работает!"},
        {32, u8"Процесс не может получить доступ к файлу, так как этот файл занят другим процессом!"},
        {87, u8"Параметр задан неверно!"},
        {121, u8"Истек интервал ожидания семафора!"},
        {995, u8"Операция ввода-вывода была прервана из-за завершения потока команд или по запросу приложения!"},
        {1117, u8"Запрос не был выполнен из-за ошибки ввода-вывода на устройстве!"},
        {1118, u8"Последовательные устройства не инициализированы. Драйвер будет выгружен!"},
        {1119, u8"Не удается открыть устройство, использующее общий с другими устройствами запрос на прерывание "
               u8"(IRQ). Как минимум одно устройство, использующее этот же запрос IRQ, уже было открыто!"},
        {1208, u8"Ошибка!"},
        {6118, u8"Недоступен список серверов для этой рабочей группы!"},
        {1015, u8"Реестр поврежден. Структура одного из файлов, содержащего данные реестра, повреждена. Возможно "
               u8"поврежден образ файла в памяти или файл не удалось восстановить из-за отсутствия резервной "
               u8"копии/протокола !"},
        {1120, u8"Последовательная операция ввода-вывода была завершена в результате следующей операции записи в "
               u8"последовательный порт (значение IOCTLSERIALXOFFCOUNTER достигло 0!"},
        {1121, u8"Последовательная операция ввода-вывода была завершена по истечении периода ожидания (значение "
               u8"IOCTLSERIALOFFCOUNTER не достигло 0)!"},
        {1309, u8"Предпринята попытка использования потоком команд элемента персонификации, который в данное "
               u8"время не персонифицирует клиента !"},
        {1448, u8"Диапазон значений для полосы прокрутки не может выходить за пределы 0х7FFF!"},
        {1809, u8"Используется доверительная учетная запись сервера. Используйте глобальную или локальную учетную "
               u8"запись для доступа к этому серверу! "},
        {1100, u8"Достигнут физический конец ленты!"},
        {1129, u8"Достигнут физический конец ленты!"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ErrorText(c.code), Utf8ToCp1251(c.utf8)) << c.code;

    EXPECT_EQ(ErrorText(1015).size(), 203u);
    // F5 is the Cyrillic "х" in code page 1251. The string is joined from two parts because the
    // escape would otherwise take in the 7FFF after it as more hex digits.
    EXPECT_NE(ErrorText(1448).find(std::string("0\xF5") + "7FFF"), std::string::npos);
    // Codes may share a text, as 1100 and 1129 do above, so a text does not lead back to one code.
    EXPECT_EQ(ErrorText(1380), ErrorText(1385));
    EXPECT_EQ(ErrorText(1386), ErrorText(1390));
}

TEST(ErrorText, ValuesWithoutARowGetTheDefault)
{
    // Spelled out in bytes, because an error in Utf8ToCp1251 would change both sides of the other
    // comparisons alike.
    EXPECT_EQ(kUnknown, "\xCD\xE5\xE8\xE7\xE2\xE5\xF1\xF2\xED\xE0\xFF \xEE\xF8\xE8\xE1\xEA\xE0!");
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    // Mostly codes just outside a run, such as 35 between 34 and 36, then both ends of the 32-bit
    // range and -1.
    const std::int32_t edges[] = {35, 37, 73, 90, 115, 163, 1000, 1167, 1339, 1504, 4007, 6117, 6119, kMax, -1, kMin};
    for (const std::int32_t code : edges)
        EXPECT_EQ(ErrorText(code), kUnknown) << code;

    const std::vector<std::int32_t> listed = ListedCodes();
    // The sweep covers 7101 codes and runs past 6118, the highest listed one. The 541 listed codes
    // are passed over, and the other 6560 must give the default.
    for (std::int32_t code = -100; code <= 7000; ++code) {
        if (!std::binary_search(listed.begin(), listed.end(), code)) {
            EXPECT_EQ(ErrorText(code), kUnknown) << code;
        }
    }
}
