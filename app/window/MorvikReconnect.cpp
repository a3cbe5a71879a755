// The main window's part in reconnecting: with the option on, a port that
// hangs up is closed and the window, still connected, waits for the device to
// come back, then opens it as Connect did.
#include "app/window/Morvik.h"

#include "app/window/StatusPanels.h"
#include "errors/RusErrorStr.h"
#include "serial/discovery/ReturningDevice.h"
#include "terminal/port/DeviceReturnWait.h"
#include "terminal/port/LineBreak.h"
#include "terminal/port/LineRequests.h"

namespace {

const QString kWaitingForDevice = QStringLiteral("Ожидание устройства…");

} // namespace

void TForm_Morvik::PrepareDeviceReturn(std::shared_ptr<FrameClock> clock)
{
    deviceWait_ = std::make_unique<DeviceReturnWait>(
        std::move(clock), [this](const std::string &path) { return ReopenPort(path); },
        [this](DWORD code) { ReportLater(ErrorTextWhile("Ожидание устройства", static_cast<std::int32_t>(code))); });
}

// The identity of a USB device is read now, while it is there.
void TForm_Morvik::KeepConnectedDevice(const PortChoice &choice)
{
    connectedChoice_ = choice;
    returningDevice_.reset();
    if (portOptions_.reconnect)
        returningDevice_ = std::make_shared<ReturningDevice>(env_.sysfsRoot, choice.name);
}

void TForm_Morvik::PortHungUp()
{
    // Disconnect, or another Connect, may have come first.
    if (!returningDevice_ || !Timer1->isActive() || Timer1->isListening() || deviceWait_->isWaiting())
        return;
    Timer1->letGo();
    ReportUnsent(typed_.drop() + StopSending(true));
    lineBreak_->end();
    // Closed, so the kernel can give the device's name to it again.
    DisconnectPort(PortHandle);
    deviceWait_->begin([device = returningDevice_] { return device->places(); });
    statusPanels_->setText(StatusPanels::Rest, kWaitingForDevice);
}

// With the settings Connect used and the lines as the boxes show them. The
// lines are set quietly: the user did nothing just now, and a device without
// them (a pseudo-terminal) would otherwise report so at every return.
DWORD TForm_Morvik::ReopenPort(const std::string &path)
{
    PortChoice choice = connectedChoice_;
    choice.name = path;
    // The lines are set below from the boxes as they are now, whatever Connect was told.
    choice.linesAtConnect = LinesAtConnect::AsPort;
    DWORD failure = ERROR_SUCCESS;
    if (!ConnectPort(choice, PortHandle, PortState, PortTimeouts,
                     [&failure](ConnectStep) { failure = GetLastError(); }))
        return failure != ERROR_SUCCESS ? failure : ERROR_GEN_FAILURE;
    statusPanels_->setText(StatusPanels::Rest, QString());
    Timer1->start(PortHandle);
    EscapeCommFunction(PortHandle, DtrRequest(CheckBox1->isChecked()));
    EscapeCommFunction(PortHandle, RtsRequest(CheckBox2->isChecked()));
    return ERROR_SUCCESS;
}

void TForm_Morvik::EndDeviceWait()
{
    deviceWait_->end();
    returningDevice_.reset();
    statusPanels_->setText(StatusPanels::Rest, QString());
}
