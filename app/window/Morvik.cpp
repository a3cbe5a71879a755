/*
 * Runs the terminal window: it loads the stored options, wires controls and menus to their
 * handlers and drives the port from Connect to Disconnect. Received bytes come in on Timer1's
 * ticks and pass through one buffer to the log, the console and the ZMODEM detector. Timer2 polls
 * at a steady pace for a device's return, for typed bytes still waiting and for the modem lines.
 * PortHandle is shared by these paths, so the order in which a handler arms or stops them around
 * opening and closing the port matters.
 */
#include "app/window/Morvik.h"

#include "app/SendFile/SendSession.h"
#include "app/SerialPlugIcon.h"
#include "app/entry/EntryKeyRouting.h"
#include "app/entry/LineEntry.h"
#include "app/pacing/SystemFrameClock.h"
#include "app/settings/ConfigFile.h"
#include "app/settings/RememberedPort.h"
#include "app/settings/StoredOptions.h"
#include "app/widgets/ComboIndex.h"
#include "app/widgets/DefaultErrorReport.h"
#include "app/widgets/EditMenu.h"
#include "app/widgets/EnterClicksButtons.h"
#include "app/window/ReceiveLog.h"
#include "app/window/StatusPanels.h"
#include "errors/RusErrorStr.h"
#include "platform/CodePage1251.h"
#include "platform/MessageBox.h"
#include "platform/Sleep.h"
#include "serial/discovery/PortListFill.h"
#include "serial/discovery/SystemRegistry.h"
#include "terminal/port/DeviceReturnWait.h"
#include "terminal/port/LineBreak.h"
#include "terminal/port/LineRequests.h"
#include "terminal/port/LineStatus.h"
#include "terminal/port/PortConnection.h"
#include "terminal/port/PortListExtras.h"
#include "terminal/port/PortRead.h"
#include "terminal/port/ReceivedBlock.h"

#include <QApplication>
#include <QDateTime>
#include <QLineEdit>
#include <QScreen>
#include <QStatusBar>

#include <algorithm>

namespace {

const QString kApplicationTitle = QStringLiteral("Morvik v" MORVIK_VERSION);

} // namespace

TForm_Morvik::TForm_Morvik(Environment environment, QWidget *parent)
    : QMainWindow(parent), Timer1(new ReadinessTimer(this)), Timer2(new QTimer(this)), env_(std::move(environment)),
      applicationTitle_(QCoreApplication::applicationName())
{
    setupUi(this);
    Memo1->setOwnText(QByteArray::fromStdString(Utf8ToCp1251("Окно для вывода данных.\r\n")));
    setWindowIcon(SerialPlugIcon());
    // Extra width goes to the console; the side panel keeps its own when the window grows.
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 0);
    Splitter1->setSizes({354, 336});
    // Only the side panel snaps shut; the console keeps its minimum width.
    Splitter1->setCollapsible(0, false);
    Panel1->setCursor(Qt::ArrowCursor);
    statusPanels_ = std::make_unique<StatusPanels>(*StatusBar1);
    config_ = std::make_unique<ConfigFile>(env_.configFile, [this] { ReportUnsavedSettings(); });
    // The options are read ahead of the parts that take them: the console and log just below, the
    // entry field in ConnectHandlers and the port list in FormCreate.
    portOptions_ = LoadPortOptions(*config_);
    consoleOptions_ = LoadConsoleOptions(*config_);
    logOptions_ = LoadLogOptions(*config_);
    typingOptions_ = LoadTypingOptions(*config_);
    Memo1->setOptions(consoleOptions_);
    log_ = std::make_unique<ReceiveLog>(env_.receiveClockMs);
    log_->setOptions(logOptions_, consoleOptions_.encoding);
    // This call and the loop after it look up existing child widgets, so they have to follow
    // setupUi.
    LetEnterClickButtons(*this);
    for (QLineEdit *edit : findChildren<QLineEdit *>())
        UseEditMenu(*edit);

    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer2->setObjectName(QStringLiteral("Timer2"));
    // Twenty polls a second.
    Timer2->setInterval(50);
    // One clock is shared by the receive tick, the console, the device wait, the break and the
    // sending, so a clock given by a test paces them all.
    const std::shared_ptr<FrameClock> clock = env_.frameClock ? env_.frameClock : std::make_shared<SystemFrameClock>();
    Timer1->useFrameClock(clock);
    Memo1->useFrameClock(clock);
    PrepareDeviceReturn(clock);
    lineBreak_ = std::make_unique<LineBreak>(clock, [this](DWORD code) { ReportBreakFailure(code); });
    PrepareSending(clock);
    ConnectHandlers();
    // A tick uses deviceWait_ without a check, so the helpers are built before the timer starts.
    Timer2->start();

    // Client area 703 x 374 below the menu bar.
    resize(703, 374 + menuBar()->sizeHint().height());
    // Called late because an error box inside it runs an event loop of its own, in which Timer2
    // already ticks and handlers can fire before the constructor has returned.
    FormCreate();
    // With the whole of a 1920 pixel wide screen available, the 703 pixel window lands at x = 959
    // - 351 = 608.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Defined here because the header only forward-declares types held by unique_ptr, and deleting
// them needs the full definitions.
TForm_Morvik::~TForm_Morvik() = default;

void TForm_Morvik::ConnectHandlers()
{
    connect(Button1, &QPushButton::clicked, this, &TForm_Morvik::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm_Morvik::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm_Morvik::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm_Morvik::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TForm_Morvik::Button5Click);
    connect(Button7, &QPushButton::clicked, this, &TForm_Morvik::Button7Click);
    connect(CheckBox1, &QCheckBox::clicked, this, &TForm_Morvik::CheckBox1Click);
    connect(CheckBox2, &QCheckBox::clicked, this, &TForm_Morvik::CheckBox2Click);
    // Only what the user does: a choice from the list or an edit of the field.
    connect(ComboBox1, &QComboBox::activated, this, &TForm_Morvik::ComboBox1Change);
    connect(ComboBox1->lineEdit(), &QLineEdit::textEdited, this, &TForm_Morvik::ComboBox1Change);
    connect(ComboBox2, &QComboBox::activated, this, &TForm_Morvik::ComboBox2Change);
    connect(ComboBox2->lineEdit(), &QLineEdit::textEdited, this, &TForm_Morvik::ComboBox2Change);
    connect(Timer1, &ReadinessTimer::timeout, this, &TForm_Morvik::Timer1Timer);
    // Queued, so PortHungUp runs from the event loop after the tick that found the hang-up has
    // returned, not in the middle of it.
    connect(Timer1, &ReadinessTimer::hangUpFound, this, &TForm_Morvik::PortHungUp, Qt::QueuedConnection);
    connect(Timer2, &QTimer::timeout, this, &TForm_Morvik::Timer2Timer);
    connect(N1, &QAction::triggered, this, &TForm_Morvik::N1Click);
    connect(N2, &QAction::triggered, this, &TForm_Morvik::N2Click);
    connect(N3, &QAction::triggered, this, &TForm_Morvik::N3Click);
    connect(N4, &QAction::triggered, this, &TForm_Morvik::N4Click);
    connect(Memo1->sendBreakAction(), &QAction::triggered, this, &TForm_Morvik::SendBreakClick);
    connect(Memo1, &ConsolePane::terminalSends, this, &TForm_Morvik::Memo1TerminalSends);
    Memo1->sendBreakAction()->setVisible(true);
    for (QAction *action : {Memo1->pasteAction(), Memo1->sendFileAction(), Memo1->receiveFileAction()})
        action->setVisible(true);
    connect(Memo1->pasteAction(), &QAction::triggered, this, &TForm_Morvik::PasteClick);
    connect(Memo1->sendFileAction(), &QAction::triggered, this, &TForm_Morvik::SendFileClick);
    connect(Memo1->receiveFileAction(), &QAction::triggered, this, &TForm_Morvik::ReceiveFileClick);
    // The router is made first because LineEntry is built on it. Bytes from the router go to
    // Edit1Characters, those LineEntry hands over go to SendTyped.
    QObject *keyRouter =
        RouteEntryKeys(*Edit1, consoleOptions_, [this](const std::string &bytes) { Edit1Characters(bytes); });
    lineEntry_ = std::make_unique<LineEntry>(*Edit1, *keyRouter, consoleOptions_,
                                             [this](const std::string &bytes) { SendTyped(bytes); });
    lineEntry_->setOptions(typingOptions_);
}

void TForm_Morvik::FormCreate()
{
    // Blocks the window's thread before the window is shown, for 1500 ms unless the environment
    // says otherwise.
    if (env_.sleep)
        env_.sleep(env_.startupDelayMs);
    else
        Sleep(env_.startupDelayMs);
    // A failed fill leaves the window with its stored settings.
    if (!FillPortList())
        return;
    // A port restored is the user's earlier choice: the panels say so, as they do for a choice made now.
    if (portOptions_.remember && RestorePortChoice(*config_, {ComboBox1, ComboBox2, ComboBox3, ComboBox4, ComboBox5})) {
        // The restore sets the lists from code, which emits neither activated nor textEdited, so
        // the handlers are called by hand.
        ComboBox1Change();
        ComboBox2Change();
    }
    // Set only after the first fill: an error box from that fill is titled with the application
    // name, and one from a later refresh with this title. A failed first fill returns above and
    // keeps the application name.
    applicationTitle_ = kApplicationTitle;
    SetDisconnectedState();
}

void TForm_Morvik::SetConnectedState()
{
    // Connect and Disconnect are enabled by turns, so a click cannot open a second port over the
    // PortHandle in use.
    Button1->setEnabled(false);
    Button2->setEnabled(true);
    for (QComboBox *list : {ComboBox1, ComboBox2, ComboBox3, ComboBox4, ComboBox5})
        list->setEnabled(false);
    Edit1->setReadOnly(false);
    CheckBox1->setEnabled(true);
    CheckBox2->setEnabled(true);
    Memo1->sendBreakAction()->setEnabled(true);
    Memo1->pasteAction()->setEnabled(true);
    Memo1->sendFileAction()->setEnabled(true);
    Memo1->receiveFileAction()->setEnabled(true);
}

void TForm_Morvik::SetDisconnectedState()
{
    Button1->setEnabled(true);
    Button2->setEnabled(false);
    for (QComboBox *list : {ComboBox1, ComboBox2, ComboBox3, ComboBox4, ComboBox5})
        list->setEnabled(true);
    CheckBox1->setEnabled(false);
    CheckBox2->setEnabled(false);
    Memo1->sendBreakAction()->setEnabled(false);
    Memo1->pasteAction()->setEnabled(false);
    Memo1->sendFileAction()->setEnabled(false);
    Memo1->receiveFileAction()->setEnabled(false);
    Edit1->setReadOnly(true);
    setWindowTitle(kApplicationTitle);
}

void TForm_Morvik::ComboBox1Change()
{
    statusPanels_->setText(StatusPanels::Port, ComboBox1->currentText());
}

void TForm_Morvik::ComboBox2Change()
{
    statusPanels_->setText(StatusPanels::Speed, ComboBox2->currentText());
}

// Rebuilds the port list from the registry and the extra ports. The entries of the fill are shown
// in either case; an error is reported in a box and gives false, which FormCreate takes as a
// reason to stop.
bool TForm_Morvik::FillPortList()
{
    ComboBox1->clear();
    // Opened anew for each fill and released at its end.
    const std::unique_ptr<RegistryBackend> registry = env_.openRegistry ? env_.openRegistry() : MakeSystemRegistry();
    const PortListFill fill = WithExtraPorts(ReadPortList(*registry), portOptions_.extraPorts);
    // Each entry keeps its bytes: a name that is not UTF-8 does not come back whole from its shown text.
    for (const std::string &entry : fill.entries)
        ComboBox1->addItem(QString::fromStdString(entry), QByteArray::fromStdString(entry));
    // Set once the entries stand, because adding to an empty list selects the first one by itself.
    ComboBox1->setCurrentIndex(fill.itemIndex);
    if (!fill.error)
        return true;
    // The class library's default report: the application title over the message.
    const std::string title = Utf8ToCp1251(applicationTitle_.toStdString());
    // The box takes code page 1251 and blocks until it is closed, so a failure at start-up holds
    // the constructor here.
    MessageBoxA(nullptr, DefaultErrorReportText(*fill.error).c_str(), title.c_str(), MB_OK | MB_ICONERROR);
    return false;
}

void TForm_Morvik::Button5Click()
{
    // The result is not needed: a failed refresh has already shown its box, and the start-up steps
    // are not repeated.
    FillPortList();
}

// Gathers the choice, opens the port and, only when that succeeds, goes on to remember the choice,
// arm the receive tick, switch the controls and open the log. After a failure none of these steps
// runs, so the window stays as it was before the click.
void TForm_Morvik::Button1Click()
{
    // A missing entry reads as the empty name, as the list control gives it.
    const PortChoice choice{ComboBox1->itemData(SelectedIndex(ComboBox1)).toByteArray().toStdString(),
                            SelectedIndex(ComboBox2),
                            SelectedIndex(ComboBox3),
                            SelectedIndex(ComboBox4),
                            SelectedIndex(ComboBox5),
                            portOptions_.flowControl,
                            portOptions_.linesAtConnect,
                            CheckBox1->isChecked(),
                            CheckBox2->isChecked()};
    // The port's own steps keep their plain boxes; the lines, a step of the settings window, say what failed.
    const auto report = [](ConnectStep step) {
        if (step == ConnectStep::Lines)
            ShowLastErrorWhile("Линии DTR и RTS");
        else
            ShowLastError();
    };
    if (!ConnectPort(choice, PortHandle, PortState, PortTimeouts, report))
        return;
    if (portOptions_.remember)
        RememberPortChoice(*config_, {ComboBox1, ComboBox2, ComboBox3, ComboBox4, ComboBox5});
    Timer1->start(PortHandle);
    SetConnectedState();
    log_->connected();
    KeepConnectedDevice(choice);
}

// Takes the session down in order. The receive tick stops first, so that none reads a closing
// port; typed bytes, a running send and the break are ended while the handle is still open. Ending
// the device wait keeps a device that comes back later from being picked up after the user has
// disconnected.
void TForm_Morvik::Button2Click()
{
    Timer1->stop();
    // Both counts are of typed bytes given up: 12 in the queue and 3 held behind a send are
    // reported as 15.
    ReportUnsent(typed_.drop() + StopSending(false));
    lineBreak_->end();
    DisconnectPort(PortHandle);
    log_->disconnected();
    EndDeviceWait();
    SetDisconnectedState();
}

void TForm_Morvik::Button4Click()
{
    Memo1->clear();
}

void TForm_Morvik::Button7Click()
{
    Memo1->appendShowingTop("1");
}

// The box keeps the user's tick whether or not the port took it; while the
// device is away, it is applied when the device comes back.
void TForm_Morvik::CheckBox1Click()
{
    // The box has already changed when its click arrives, so isChecked is the new state to ask of
    // the line.
    if (!deviceWait_->isWaiting() && !EscapeCommFunction(PortHandle, DtrRequest(CheckBox1->isChecked())))
        ShowLastError();
}

void TForm_Morvik::CheckBox2Click()
{
    if (!deviceWait_->isWaiting() && !EscapeCommFunction(PortHandle, RtsRequest(CheckBox2->isChecked())))
        ShowLastError();
}

// Runs when the port has bytes waiting.
void TForm_Morvik::Timer1Timer()
{
    // Reads at most 65535 of the buffer's 65536 bytes, so the last one stays zero; bytes beyond
    // that wait in the port for a later tick.
    const DWORD count = ReadQueued(PortHandle, RxBuffer.data(), RxBuffer.size() - 1);
    // One time for the tick, so the console and the log stamp alike.
    const std::int64_t tickMs = count == 0            ? 0
                                : env_.receiveClockMs ? env_.receiveClockMs()
                                                      : QDateTime::currentMSecsSinceEpoch();
    // The log gets the bytes as read, while the console gets the form FormReceivedBlock makes of
    // them.
    log_->received(RxBuffer.data(), count, tickMs);
    const std::string block = FormReceivedBlock(RxBuffer.data(), count);
    if (!block.empty())
        Memo1->appendReceived(QByteArray::fromStdString(block), tickMs);
    // The detector needs the raw bytes too, so it takes them before the buffer is cleared.
    OfferZmodem(zmodemStart_.take(RxBuffer.data(), count));
    // The read filled only the first count bytes, so clearing these makes the whole buffer zero
    // again without touching the rest.
    std::fill_n(RxBuffer.begin(), count, '\0');
    // Called for a count of 0 as well, since the timer judges by the count how to go on.
    Timer1->afterRead(count);
}

// Runs every 50 ms, with or without an open port. The device wait looks first, so the steps after
// it work with PortHandle as that look left it.
void TForm_Morvik::Timer2Timer()
{
    deviceWait_->look();
    ReportUnsent(typed_.resume(PortHandle));
    // With no port open both queries fail: the lines read clear and the kind unspecified.
    DWORD modemStatus = 0;
    GetCommModemStatus(PortHandle, &modemStatus);
    const ModemIndicators lines = IndicatorsFromModemStatus(modemStatus);
    CheckBox3->setChecked(lines.cts);
    CheckBox4->setChecked(lines.dsr);
    CheckBox5->setChecked(lines.ring);
    CheckBox6->setChecked(lines.rlsd);
    // The struct is a member and would keep its last answer, so without the reset the kind of a
    // closed port would stay on show.
    if (!GetCommProperties(PortHandle, &PortProperties))
        PortProperties = COMMPROP{};
    // shownProvSubType_ starts out empty and so equals no kind, which makes the first tick write
    // the panel.
    if (shownProvSubType_ == PortProperties.dwProvSubType)
        return;
    shownProvSubType_ = PortProperties.dwProvSubType;
    statusPanels_->setText(StatusPanels::Kind,
                           QString::fromStdString(Cp1251ToUtf8(ProvSubTypeText(PortProperties.dwProvSubType))));
}
