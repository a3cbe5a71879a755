#pragma once
// What window tests and benchmarks share to set up the main window, work its
// buttons and read it back.
#include "app/window/Controls.h"
#include "app/window/Morvik.h"
#include "testing/FakeDeviceProvider.h"
#include "testing/MessageBoxRecorder.h"
#include "testing/RegisteredPorts.h"
#include "testing/SteppedFrameClock.h"

#include <QByteArray>
#include <QStringList>

#include <memory>
#include <string>

// What the console shows before any byte arrives.
extern const QByteArray kFirstLine;

// A left mouse click on the button, as the user gives it.
void Click(const QWidget &window, Control<QAbstractButton> button);

// Connect is spent, as it is while the window holds a port.
bool ConnectSpent(TForm_Morvik &form);
// Connect is spent, Disconnect offered and the receive poll running.
bool Connected(TForm_Morvik &form);
// Connect offered, Disconnect spent, the receive poll stopped, the entry field
// read-only and the title the program's own.
bool Disconnected(TForm_Morvik &form);

// A window whose one registered port is a fake device, with nothing opened yet.
struct FakePortWindow {
    FakeDeviceProvider fake;
    ScopedDeviceProvider use{fake};
    FakeDevice &port = fake.device("COM3");
    TForm_Morvik form{RegisteringPorts({"COM3"})};
};

// A window whose registry lists port, a pty's slave or a fake device's name, as
// its one serial port, shown and connected to it; throws when the connect fails.
// Its receive tick and console are paced by frameClock, or the event loop's.
std::unique_ptr<TForm_Morvik> ConnectedWindow(const std::string &port,
                                              std::shared_ptr<FrameClock> frameClock = nullptr);

// Runs the window for `polls` of its status polls on a stepped clock, the one
// it was made with: each moves the clock on by the poll's interval, handles
// what the event loop has ready, then runs the poll, as the timers would. A
// check that something does not happen holds for all of them, whatever the
// machine's pace.
void RunPolls(TForm_Morvik &form, SteppedFrameClock &clock, int polls = 300);

// The texts of the boxes shown so far, readable in a failed comparison: one
// comparison with OneBox(text) checks that exactly one box said text.
QStringList BoxTexts(const MessageBoxRecorder &boxes);
QStringList OneBox(const std::string &text);
