#pragma once
#include "app/window/ReadinessTimer.h"
#include "serial/Comm.h"
#include "terminal/options/ConsoleOptions.h"
#include "terminal/options/LogOptions.h"
#include "terminal/options/PortOptions.h"
#include "terminal/options/TypingOptions.h"
#include "terminal/port/PortConnection.h"
#include "terminal/port/TransmitQueue.h"
#include "terminal/send/SendMode.h"
#include "terminal/send/ZmodemStart.h"
#include "ui_Morvik.h"

#include <QMainWindow>
#include <QTimer>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class ConfigFile;
class DeviceReturnWait;
class FrameClock;
class LineEntry;
class LineBreak;
class ReceiveLog;
class RegistryBackend;
class ReturningDevice;
class SendSession;
class StatusPanels;

// The main window: one handler per event, each gathering widget state, calling
// the core and writing the result back.
// The controls keep the design's names (Button1, N1...), see the README's code style; Controls.h gives their roles.
class TForm_Morvik : public QMainWindow, private Ui::TForm_Morvik {
    Q_OBJECT
public:
    // What the window takes from outside, so tests can stand in for the OS.
    struct Environment {
        // The machine's own registry when empty.
        std::function<std::unique_ptr<RegistryBackend>()> openRegistry;
        unsigned startupDelayMs = 1500;
        // The clock that paces the receive tick and the console's paints; the event loop's when empty.
        std::shared_ptr<FrameClock> frameClock = nullptr;
        // The time of a receive tick, in milliseconds since the epoch; the system's clock when empty.
        std::function<std::int64_t()> receiveClockMs = nullptr;
        // The settings file; with none, settings last for this run only.
        QString configFile = QString();
        // Where a USB device's identity is read, to find it again when it comes back.
        std::string sysfsRoot = "/sys";
        // What the start-up wait blocks with; the system's Sleep when empty.
        std::function<void(DWORD milliseconds)> sleep = nullptr;
    };

    explicit TForm_Morvik(Environment environment, QWidget *parent = nullptr);
    ~TForm_Morvik() override;

    void SetConnectedState();
    void SetDisconnectedState();

    ReadinessTimer *Timer1;
    QTimer *Timer2;

public slots:
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button7Click();
    void CheckBox1Click();
    void CheckBox2Click();
    void ComboBox1Change();
    void ComboBox2Change();
    void Timer1Timer();
    void Timer2Timer();
    void N1Click();
    void N2Click();
    void N3Click();
    void N4Click();
    // The session ends as after "Выход" confirmed, with no one asked: a signal to end.
    void EndWithoutAsking();
    void SendBreakClick();
    void PasteClick();
    void SendFileClick();
    void ReceiveFileClick();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    bool FormCloseQuery();
    void FormClose();
    void Edit1KeyPress(char &Key);
    void Edit1Characters(const std::string &bytes);
    // Bytes that go out as typed, the field left as it is: a line, or a Ctrl key in line mode.
    void SendTyped(const std::string &bytes);
    void Memo1TerminalSends(const QByteArray &bytes);
    bool FillPortList();
    void ConnectHandlers();
    void ReportUnsavedSettings();
    void PrepareDeviceReturn(std::shared_ptr<FrameClock> clock);
    void KeepConnectedDevice(const PortChoice &choice);
    void PortHungUp();
    DWORD ReopenPort(const std::string &path);
    void EndDeviceWait();
    // A box shown once the running handler has returned, so that its event
    // loop keeps the handler's own timer ticking.
    void ReportLater(const std::string &text);
    void ReportUnsent(std::size_t count);
    void ReportBreakFailure(DWORD code);
    void PrepareSending(std::shared_ptr<FrameClock> clock);
    bool SendingBusy() const;
    void SendByProtocol(SendMode mode, const QString &path);
    void ReceiveByProtocol(SendMode mode);
    // A ZMODEM program started on the device: the user is asked, nothing starts by itself.
    void OfferZmodem(ZmodemStart start);
    void HoldTyped(char byte);
    // Ends a send as the port goes; the typed bytes that waited, given up.
    std::size_t StopSending(bool deviceGone);

    Environment env_;
    // The program's title: the caption of the class library's default error
    // report, the program file's name until start-up names the program. Kept
    // here, not as Qt's display name, which the X11 platform appends to every
    // window caption.
    QString applicationTitle_;
    HANDLE PortHandle = nullptr;
    DCB PortState{};
    COMMTIMEOUTS PortTimeouts{};
    COMMPROP PortProperties{};
    // All zero between ticks; a read fills at most all but the last byte.
    std::array<char, 65536> RxBuffer{};
    std::unique_ptr<StatusPanels> statusPanels_;
    std::unique_ptr<ConfigFile> config_;
    PortOptions portOptions_;
    ConsoleOptions consoleOptions_;
    LogOptions logOptions_;
    TypingOptions typingOptions_;
    std::unique_ptr<ReceiveLog> log_;
    // The device kind the status bar shows, so a poll that finds it unchanged writes nothing.
    std::optional<DWORD> shownProvSubType_;
    // What the last Connect opened, and with reconnecting on, how to find its device again.
    PortChoice connectedChoice_;
    std::shared_ptr<ReturningDevice> returningDevice_;
    std::unique_ptr<DeviceReturnWait> deviceWait_;
    // Typed bytes the device has not let go yet.
    TransmitQueue typed_;
    // The end needs no question; the end has run.
    bool ending_ = false;
    bool ended_ = false;
    std::unique_ptr<LineBreak> lineBreak_;
    // The entry field in line mode; it writes the sent lines out as the window ends.
    std::unique_ptr<LineEntry> lineEntry_;
    // A file or a paste on its way out; keys typed meanwhile wait behind it.
    std::unique_ptr<SendSession> sending_;
    SendMode sendMode_ = SendMode::Raw;
    ZmodemStartDetector zmodemStart_;
};
