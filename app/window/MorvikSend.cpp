/*
 * Turns the clipboard text or a chosen file into a SendSource and hands it to the one SendSession
 * in sending_, which also takes the bytes typed meanwhile. Text is wrapped in a TextSource with
 * the line ending and encoding settings, while a protocol choice leaves through SendByProtocol
 * instead. PrepareSending has to run first, since the other methods use sending_ without a null
 * check. Both menu commands do nothing without an open port or during the wait for a device to
 * return.
 */
#include "app/window/Morvik.h"

#include "app/SendFile/SendFileForm.h"
#include "app/SendFile/SendSession.h"
#include "errors/RusErrorStr.h"
#include "platform/CodePage1251.h"
#include "terminal/port/DeviceReturnWait.h"
#include "terminal/send/FileSource.h"
#include "terminal/send/TextSource.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>

// "Вставить" and "Отправить файл…" from the console's menu: a paste or a file
// paced out to the port while the window goes on receiving.

namespace {
constexpr const char *kSendingFile = "Отправка файла";
constexpr const char *kPasting = "Вставка";
} // namespace

void TForm_Morvik::PrepareSending(std::shared_ptr<FrameClock> clock)
{
    sending_ = std::make_unique<SendSession>(*this, std::move(clock),
                                             SendSession::Hooks{[this](const std::string &text) { ReportLater(text); },
                                                                [this](const std::string &bytes) {
                                                                    // Each byte goes through typed_ just as a key does
                                                                    // when nothing is being sent, so what stays unsent
                                                                    // is reported in the same way.
                                                                    for (const char byte : bytes)
                                                                        ReportUnsent(typed_.send(PortHandle, byte));
                                                                },
                                                                [this](bool paused) {
                                                                    // The window's own reading stops for the pause and
                                                                    // resumes only with a port still open, as the handle
                                                                    // may be gone by then.
                                                                    if (paused)
                                                                        Timer1->stop();
                                                                    else if (PortHandle)
                                                                        Timer1->start(PortHandle);
                                                                }});
}

bool TForm_Morvik::SendingBusy() const
{
    return sending_->busy();
}

void TForm_Morvik::HoldTyped(char byte)
{
    sending_->holdTyped(byte);
}

std::size_t TForm_Morvik::StopSending(bool deviceGone)
{
    // PortHungUp passes true and FormClose false, so only a lost device ends the send with an
    // error code. Both add the returned count to the typed bytes they drop.
    return sending_->stop(deviceGone ? ERROR_IO_DEVICE : ERROR_SUCCESS);
}

// One send at a time: a second waits for the user, not behind the first.
static bool RefusedWhileSending(bool busy, const std::function<void(const std::string &)> &report)
{
    if (busy)
        report(Utf8ToCp1251("Дождитесь конца отправки или отмените её."));
    return busy;
}

void TForm_Morvik::PasteClick()
{
    if (!PortHandle || deviceWait_->isWaiting())
        return;
    const QByteArray text = QGuiApplication::clipboard()->text().toUtf8();
    // Emptiness is tested first, so an empty clipboard brings no message even during a send.
    if (text.isEmpty() || RefusedWhileSending(SendingBusy(), [this](const std::string &t) { ReportLater(t); }))
        return;
    auto source = std::make_unique<TextSource>(std::make_unique<BytesSource>(text.toStdString()),
                                               portOptions_.send.lineEnding, consoleOptions_.encoding);
    // The size is taken in UTF-8 bytes before any conversion: six Cyrillic letters count as 12.
    const bool large = std::uint64_t(text.size()) >= SendSession::kPasteProgressBytes;
    sending_->send(PortHandle, std::move(source), portOptions_.send, kPasting, QStringLiteral("Вставка"), large);
}

void TForm_Morvik::SendFileClick()
{
    if (!PortHandle || deviceWait_->isWaiting() ||
        RefusedWhileSending(SendingBusy(), [this](const std::string &t) { ReportLater(t); }))
        return;
    TSendFileForm form(sendMode_, this);
    // The dialog runs its own event loop, so the port may have closed while it was open.
    if (form.exec() != QDialog::Accepted || !PortHandle)
        return;
    sendMode_ = form.mode();
    const std::string path = form.path().toStdString();
    std::unique_ptr<SendSource> source = std::make_unique<FileSource>(path);
    if (const DWORD code = source->error()) {
        ReportLater(ErrorTextWhile(kSendingFile, static_cast<std::int32_t>(code)));
        return;
    }
    if (IsProtocol(sendMode_)) {
        // For a protocol the source served only to catch a file that fails to open; it is released
        // before the path is passed on.
        source.reset();
        SendByProtocol(sendMode_, form.path());
        return;
    }
    if (sendMode_ == SendMode::Text)
        source =
            std::make_unique<TextSource>(std::move(source), portOptions_.send.lineEnding, consoleOptions_.encoding);
    sending_->send(PortHandle, std::move(source), portOptions_.send, kSendingFile, QFileInfo(form.path()).fileName(),
                   true);
}
