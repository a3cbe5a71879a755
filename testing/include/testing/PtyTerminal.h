#pragma once
#include "app/window/Morvik.h"
#include "testing/PtyPair.h"
#include "testing/ScopedPosixDevices.h"

#include <QByteArray>
#include <QString>

#include <functional>

class ConsolePane;
class QLineEdit;

// The window connected to the near end of a pty, shown and active, with the
// receive tick disarmed so that each test runs the ticks itself, unless it
// wants the window's own. The test also holds the near end itself, opened
// before the window's exclusive open, only to see how many bytes wait there
// for the next read.
struct PtyTerminal {
    enum Ticks { ByTest, Listening };
    ScopedPosixDevices devices;
    PtyPair far;
    bool nearHeld = far.holdSlave();
    TForm_Morvik form;
    ConsolePane *console;
    QLineEdit *field;

    // The window's settings come from configFile; with none, from memory only.
    // adjust sets anything else the window takes from outside, such as its clocks.
    explicit PtyTerminal(Ticks ticks = ByTest, const QString &configFile = QString(),
                         const std::function<void(TForm_Morvik::Environment &)> &adjust = nullptr);
    ~PtyTerminal();
    PtyTerminal(const PtyTerminal &) = delete;
    PtyTerminal &operator=(const PtyTerminal &) = delete;

    bool isReady();

    // Sends bytes that fit in the pty at once and waits until all of them can
    // be read on the near end.
    bool deliver(const QByteArray &bytes);
    // Sends the device's XOFF (or XON) and waits until the line discipline has
    // taken it: until the byte sent after it waits to be read.
    bool sendFlowChar(char flowChar);
    // One read's worth: the bytes are waiting on the port, then one tick takes them all.
    bool receive(const QByteArray &bytes);
    // What the window has sent, up to the zero byte that Send ends it with.
    QByteArray sentUpToZero();
    // The console as the user sees it: every line break as a new line.
    QString shown();
    void setField(const QString &text, int anchor, int caret);

    // Numbered lines, each ending in CR LF.
    static QByteArray lines(int count);
};
