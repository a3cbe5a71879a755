// The end of the session, however it comes: "Выход", the title bar's close
// button, or a signal to end with no one to ask.
#include "app/window/Morvik.h"

#include "app/window/CloseConfirmation.h"
#include "app/window/ReceiveLog.h"
#include "app/window/SessionNotices.h"
#include "errors/RusErrorStr.h"
#include "terminal/port/LineBreak.h"
#include "terminal/port/PortConnection.h"

#include <QCloseEvent>

#include <chrono>

namespace {

// How long the end waits for a stalled disk to take the log's last bytes.
constexpr std::chrono::milliseconds kLogWait{2000};
// How long the box that says what was lost stays if no one closes it.
constexpr DWORD kEndNoticeMs = 8000;

} // namespace

bool TForm_Morvik::FormCloseQuery()
{
    return ConfirmExit(this);
}

void TForm_Morvik::closeEvent(QCloseEvent *event)
{
    if (!ending_ && !FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TForm_Morvik::EndWithoutAsking()
{
    ending_ = true;
    close();
}

// The port and its lock file go first, whatever the disk does; then the log
// gets what the disk takes within a bounded wait. What did not get where it
// was going is said once, in a box that does not hold up the end for long.
void TForm_Morvik::FormClose()
{
    if (ended_)
        return;
    ended_ = true;
    Timer1->stop();
    const std::size_t unsent = typed_.drop() + StopSending(false);
    lineBreak_->end();
    DisconnectPort(PortHandle);
    EndDeviceWait();
    const std::size_t unlogged = log_->finish(kLogWait);
    std::string notice = unlogged > 0 ? UnloggedText(unlogged) : std::string();
    if (unsent > 0)
        notice += (notice.empty() ? "" : "\n") + UnsentText(unsent);
    if (!notice.empty())
        ShowErrorText(notice, kEndNoticeMs);
}

void TForm_Morvik::ReportLater(const std::string &text)
{
    QMetaObject::invokeMethod(
        this, [text] { ShowErrorText(text); }, Qt::QueuedConnection);
}
