// SIGTERM and SIGHUP end the session as "Выход" confirmed: no question, the
// port and its lock file released, everything received on the log's disk.
#include "app/window/EndSignals.h"
#include "app/window/Morvik.h"
#include "serial/Comm.h"
#include "testing/PrivateHome.h"
#include "testing/ProgramSettingsWindow.h"
#include "testing/PtyPair.h"
#include "testing/ScopedPosixDevices.h"
#include "testing/TempTree.h"
#include "testing/WindowUnderTest.h"

#include <QFile>
#include <QTimer>
#include <QtTest>

#include <csignal>

using namespace Controls;

// The test connects to a pseudo-terminal with a log on, raises the signal in its own process and
// then inspects what is left: the window, the log file and the port.
class MorvikEndSignalsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { UsePrivateHome(); }
    void aSignalEndsTheSessionWithoutAsking_data();
    void aSignalEndsTheSessionWithoutAsking();
};

void MorvikEndSignalsTest::aSignalEndsTheSessionWithoutAsking_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
}

void MorvikEndSignalsTest::aSignalEndsTheSessionWithoutAsking()
{
    QFETCH(int, signal);
    TempTree tree;
    const QString path = QString::fromStdString(tree.path() + "/session.log");
    MessageBoxRecorder boxes;
    ScopedPosixDevices devices;
    PtyPair pty;
    auto form = ConnectedWindow(pty.slavePath());
    // A raw log holds just the bytes received, so the file can be compared with them directly.
    QVERIFY(TurnLogOn(*form, path, LogFormat::Raw));
    const QByteArray received = "received before the signal\r\n";
    pty.send(received.toStdString());
    // Waits until the bytes are in the console, so a byte missing from the log cannot be one that
    // was never read.
    QTRY_COMPARE(Find(*form, kConsole)->text(), kFirstLine + received);

    // Must exist before raise(): the default action of both signals would end the test program
    // itself.
    EndSignals ends;
    connect(&ends, &EndSignals::received, form.get(), &TForm_Morvik::EndWithoutAsking);
    // A question would have no one to answer it: it is answered No and counted.
    bool asked = false;
    QTimer watch;
    // A modal box runs its own event loop, where this timer still fires. A question therefore
    // fails the test instead of hanging it.
    connect(&watch, &QTimer::timeout, [&asked] {
        if (QWidget *box = QApplication::activeModalWidget()) {
            asked = true;
            Click(*box, "No");
        }
    });
    watch.start(5);
    raise(signal);
    // The window closes from the event loop, some time after raise() returns, hence the wait.
    QTRY_VERIFY(!form->isVisible());
    QVERIFY(!asked);

    QFile log(path);
    QVERIFY(log.open(QIODevice::ReadOnly));
    // The form is hidden but not yet destroyed, so the bytes reached the file without help from
    // its destructor.
    QCOMPARE(log.readAll(), received);
    // Opening with share mode 0 asks for the port alone, which succeeds only once the session has
    // let go of it.
    const HANDLE again =
        CreateFileA(pty.slavePath().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    QVERIFY(again != INVALID_HANDLE_VALUE);
    CloseHandle(again);
    QCOMPARE(BoxTexts(boxes), QStringList());
}

QTEST_MAIN(MorvikEndSignalsTest)
#include "MorvikEndSignalsTest.moc"
