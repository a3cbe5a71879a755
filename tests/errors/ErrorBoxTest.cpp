/*
 * Checks the message box that ShowError and ShowLastError put up, by way of the calls a recorder
 * collects. Each test raises one error at a time and gives the expected text to expectOneBox,
 * which also checks the owner, caption and type.
 */
#include "errors/RusErrorStr.h"
#include "platform/CodePage1251.h"
#include "platform/LastError.h"
#include "platform/MessageBox.h"
#include "testing/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

const std::string kCaption = "\xCE\xF8\xE8\xE1\xEA\xE0!"; // "Ошибка!" in code page 1251

class ErrorBox : public ::testing::Test {
protected:
    // The last error would outlive the test, so it is set back for the next one.
    void TearDown() override { SetLastError(0); }

    void expectOneBox(const std::string &text)
    {
        const auto &calls = boxes.calls;
        // The assertion leaves the helper on any other count, so calls[0] exists below.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].owner, nullptr);
        EXPECT_EQ(calls[0].text, text);
        EXPECT_EQ(calls[0].caption, kCaption);
        EXPECT_EQ(calls[0].type, 0x10u);
    }

    MessageBoxRecorder boxes;
};

} // namespace

TEST_F(ErrorBox, ShowsTheTextOwnerlessUnderItsCaptionWithStopIconAndOk)
{
    ShowError(5);
    expectOneBox(Utf8ToCp1251(u8"Нет доступа!"));
}

TEST_F(ErrorBox, CodeWithoutARowShowsTheDefault)
{
    ShowError(-1);
    expectOneBox(Utf8ToCp1251(u8"Неизвестная ошибка!"));
}

TEST_F(ErrorBox, Row1208ShowsTheCaptionAsItsMessage)
{
    ShowError(1208);
    expectOneBox(kCaption);
}

TEST_F(ErrorBox, LastErrorZeroStillShowsTheBox)
{
    SetLastError(0);
    ShowLastError();
    expectOneBox(Utf8ToCp1251(u8"Операция выполнена успешно!"));
}

TEST_F(ErrorBox, LastErrorIsPassedOnWithAllItsBits)
{
    // The low 16 bits of 0x80000005 are 5, which would show "Нет доступа!"; those of 0x80000000
    // are 0, the code of success.
    struct Case {
        DWORD lastError;
        std::string_view utf8;
    } const cases[] = {
        {87, u8"Параметр задан неверно!"},
        {0x80000005u, u8"Неизвестная ошибка!"}, // not taken apart into its low bits
        {0x80000000u, u8"Неизвестная ошибка!"},
        {MAXDWORD, u8"Неизвестная ошибка!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lastError);
        // expectOneBox accepts exactly one call, so the previous case's box has to go.
        boxes.calls.clear();
        SetLastError(c.lastError);
        ShowLastError();
        expectOneBox(Utf8ToCp1251(c.utf8));
    }
}
