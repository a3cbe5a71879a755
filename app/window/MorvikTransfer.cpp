/*
 * Runs protocol transfers in both directions through the same sending_ session that carries pastes
 * and plain files, so only one of them is started at a time. A receive goes from the choice of
 * protocol to the choice of folder and then to the transfer; a ZMODEM start found in the incoming
 * data joins that path at the folder, or opens the send dialog instead. Because every dialog lets
 * events run, the port and the session are checked again after waiting for the user.
 */
#include "app/window/Morvik.h"

#include "app/SendFile/SendFileForm.h"
#include "app/SendFile/SendSession.h"
#include "app/settings/ConfigFile.h"
#include "terminal/port/DeviceReturnWait.h"
#include "terminal/send/TransferCommand.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>

// X, Y and ZMODEM through lrzsz's programs, run on the port while the
// window's own reading waits: "Отправить файл…" with a protocol,
// "Принять файл…", and the offer when the device starts ZMODEM by itself.

namespace {

const QString kReceiveFolderKey = QStringLiteral("send/receiveFolder");

// XMODEM carries no name: the file gets one that is not taken in the folder.
std::string FreeXmodemName(const QString &folder)
{
    const QDir dir(folder);
    QString name = QStringLiteral("xmodem.bin");
    // With xmodem.bin and xmodem-1.bin already in the folder, the loop ends on xmodem-2.bin.
    for (int n = 1; dir.exists(name); ++n)
        name = QStringLiteral("xmodem-%1.bin").arg(n);
    return name.toStdString();
}

} // namespace

void TForm_Morvik::SendByProtocol(SendMode mode, const QString &path)
{
    const QFileInfo file(path);
    sending_->transfer(PortHandle, SendCommand(mode, file.absoluteFilePath().toStdString()),
                       file.absolutePath().toStdString(), "Отправка файла", file.fileName(),
                       std::uint64_t(file.size()));
}

void TForm_Morvik::ReceiveFileClick()
{
    if (!PortHandle || deviceWait_->isWaiting() || SendingBusy())
        return;
    const QStringList protocols = {QStringLiteral("XMODEM"), QStringLiteral("XMODEM-1K"), QStringLiteral("YMODEM"),
                                   QStringLiteral("ZMODEM")};
    bool chosen = false;
    const QString protocol = QInputDialog::getItem(this, QStringLiteral("Принять файл"), QStringLiteral("Протокол:"),
                                                   protocols, protocols.size() - 1, false, &chosen);
    // The list must keep the order of the SendMode values from Xmodem on: ZMODEM, at index 3 and
    // preselected, becomes Xmodem + 3. The box is not editable, so the answer is always found in
    // the list.
    if (chosen)
        ReceiveByProtocol(static_cast<SendMode>(int(SendMode::Xmodem) + protocols.indexOf(protocol)));
}

void TForm_Morvik::ReceiveByProtocol(SendMode mode)
{
    const QString folder = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Куда сохранить принятые файлы"),
        config_->word(kReceiveFolderKey, "").isEmpty() ? QDir::homePath() : config_->word(kReceiveFolderKey, ""));
    if (folder.isEmpty() || !PortHandle || SendingBusy())
        return;
    // Stored before the transfer starts, so the folder is offered next time however the transfer
    // ends.
    config_->setWord(kReceiveFolderKey, folder.toStdString());
    config_->save();
    // The size is given as 0 because it isn't known here, unlike in SendByProtocol, which reads it
    // from the file.
    sending_->transfer(PortHandle, ReceiveCommand(mode, FreeXmodemName(folder)), folder.toStdString(), "Приём файла",
                       QStringLiteral("Приём файла"), 0);
}

void TForm_Morvik::OfferZmodem(ZmodemStart start)
{
    if (start == ZmodemStart::None || SendingBusy())
        return;
    // Asked once the tick that read the frame has ended.
    QMetaObject::invokeMethod(
        this,
        [this, start] {
            // The call is queued, so the port may have closed or a send begun since the start was
            // noticed.
            if (!PortHandle || SendingBusy())
                return;
            const bool sends = start == ZmodemStart::DeviceSends;
            const QString question = sends
                                         ? QStringLiteral("Устройство передаёт файл по ZMODEM. Принять его?")
                                         : QStringLiteral("Устройство ждёт файл по ZMODEM. Выбрать файл для отправки?");
            if (QMessageBox::question(this, applicationTitle_, question) != QMessageBox::Yes)
                return;
            if (sends) {
                ReceiveByProtocol(SendMode::Zmodem);
            } else {
                // Set before the dialog is built, which takes sendMode_ as its starting choice;
                // the user can still pick another mode there.
                sendMode_ = SendMode::Zmodem;
                SendFileClick();
            }
        },
        Qt::QueuedConnection);
}
