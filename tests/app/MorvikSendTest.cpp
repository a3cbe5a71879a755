// "Вставить" and "Отправить файл…" on a pseudo-terminal, paced by a stepped
// clock: what reaches the far end, pause and resume, a file that vanishes or
// shrinks while it is sent, and keys typed meanwhile.
#include "app/SendFile/SendProgressForm.h"
#include "app/window/Morvik.h"
#include "errors/RusErrorStr.h"
#include "platform/CodePage1251.h"
#include "testing/AnswerWhatOpens.h"
#include "testing/PrivateHome.h"
#include "testing/PtyTerminal.h"
#include "testing/SettingsFile.h"
#include "testing/SteppedFrameClock.h"
#include "testing/WindowUnderTest.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <fstream>
#include <random>
#include <unistd.h>

class MorvikSendTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void aPasteGoesPacedInTheEncodingWithItsLineBreaks();
    void aFileGoesAsItIsWithPauseAndResume();
    void keysTypedMeanwhileWaitBehind();
    void aFileRemovedWhileSentGoesWhole();
    void aFileThatShrinksSaysSoOnceAndTypingGoesOn();
    void aFileHeldBackByXoffSaysSoAndGoesWholeAfterXon();
};

namespace {

// The seed is fixed and the generator's sequence is set by the C++ standard, so a failing run can
// be repeated with the same bytes. The cast keeps the low eight bits of each number, so zeros,
// line breaks and control bytes can all turn up.
std::string RandomBytes(std::size_t count)
{
    std::mt19937 random(11);
    std::string bytes(count, '\0');
    for (char &byte : bytes)
        byte = static_cast<char>(random());
    return bytes;
}

// Ties a window on a pseudo-terminal to a clock that stands still until step() moves it, so a test
// decides how much paced sending is due.
struct SendWindow {
    explicit SendWindow(const QByteArray &settings = QByteArray())
        : config(settings), terminal(PtyTerminal::ByTest, config.path,
                                     [this](TForm_Morvik::Environment &environment) { environment.frameClock = clock; })
    {
    }
    QAction *action(const char *name) const { return terminal.form.findChild<QAction *>(QString::fromLatin1(name)); }
    // Moves the clock on and lets the window take up what that brought.
    void step(std::int64_t ms)
    {
        // The clock moves first and the events run after it, so whatever has fallen due is handled
        // before step() returns. A step of 0 handles waiting events without letting time pass.
        clock->step(ms);
        QCoreApplication::processEvents();
    }
    // Chooses the file and the way in "Отправить файл…".
    bool sendFile(const QString &path, int mode)
    {
        // The dialog is modal, so its answers are handed over as a callback that runs once it is
        // open; code placed after the trigger would come too late. The result tells the caller
        // whether that worked.
        return AnswerWhatOpens(
            Opens::ModalBox, [this] { action("sendFileAction")->trigger(); },
            [&](QWidget *dialog) {
                dialog->findChild<QLineEdit *>(QStringLiteral("FileEdit"))->setText(path);
                dialog->findChild<QComboBox *>(QStringLiteral("ModeList"))->setCurrentIndex(mode);
                dialog->findChild<QPushButton *>(QStringLiteral("OkButton"))->click();
            });
    }
    // The lookup gives null when the form has no such child, and the tests read null as no sending
    // in progress.
    TSendProgressForm *progress() const { return terminal.form.findChild<TSendProgressForm *>(); }

    // Members are built in this order whatever the constructor's list says. The terminal takes the
    // settings path and a callback that reads the clock, so both must come before it.
    std::shared_ptr<SteppedFrameClock> clock = std::make_shared<SteppedFrameClock>();
    SettingsFile config;
    PtyTerminal terminal;
};

std::string WriteFile(const QTemporaryDir &dir, const std::string &bytes)
{
    const std::string path = dir.filePath(QStringLiteral("file")).toStdString();
    // The stream is a temporary that closes at the end of this statement, so the bytes are on disk
    // before the path is returned. Binary mode keeps line breaks in random data as they are. The
    // name is fixed, so a second call in the same directory overwrites the first file.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

} // namespace

void MorvikSendTest::initTestCase()
{
    UsePrivateHome();
}

void MorvikSendTest::aPasteGoesPacedInTheEncodingWithItsLineBreaks()
{
    SendWindow window("[send]\ncharDelayMs=10\nlineDelayMs=100\nlineEnding=crlf\n");
    QVERIFY(window.terminal.isReady());
    QGuiApplication::clipboard()->setText(QStringLiteral("При\nвет"));
    window.terminal.console->setFocus();
    QTest::keyClick(window.terminal.console, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    // "П", "р", "и", CR, LF and the line's delay, then "в", "е", "т".
    window.step(49);
    // Five bytes spaced 10 ms apart fit within 49 ms. The letters arrive in code page 1251, and
    // the single line feed of the clipboard text has become CR LF, as the settings ask.
    QCOMPARE(window.terminal.far.receive(5), std::string("\xcf\xf0\xe8\r\n"));
    // One byte delay, the line delay and three more byte delays make 140 ms, which brings the
    // clock to 189 and covers the three remaining letters.
    window.step(10 + 100 + 30);
    QCOMPARE(window.terminal.far.receive(3), std::string("\xe2\xe5\xf2"));
    QVERIFY(!window.progress());
}

void MorvikSendTest::aFileGoesAsItIsWithPauseAndResume()
{
    SendWindow window("[send]\ncharDelayMs=1\n");
    QVERIFY(window.terminal.isReady());
    QTemporaryDir dir;
    const std::string bytes = RandomBytes(5000);
    QVERIFY(window.sendFile(QString::fromStdString(WriteFile(dir, bytes)), 0));
    // At 1 ms a byte, 1,000 ms is worth about a fifth of the 5,000 bytes, so the pause falls well
    // inside the file.
    window.step(1000);
    QVERIFY(window.progress() && window.progress()->isVisible());
    QPushButton *pause = window.progress()->findChild<QPushButton *>(QStringLiteral("PauseButton"));
    QLabel *sent = window.progress()->findChild<QLabel *>(QStringLiteral("BytesLabel"));
    pause->click();
    std::string got = window.terminal.far.receive(1000);
    const QString pausedAt = sent->text();
    QVERIFY(pausedAt.endsWith(QStringLiteral(" из 5 000 байт")));
    // A minute would cover the remaining 4,000 bytes many times over. The unchanged counter shows
    // that time spent paused earns no bytes.
    window.step(60000);
    QCOMPARE(sent->text(), pausedAt);
    pause->click();
    window.step(4000);
    got += window.terminal.far.receive(4000);
    QCOMPARE(got, bytes);
    QVERIFY(!window.progress());
}

void MorvikSendTest::keysTypedMeanwhileWaitBehind()
{
    SendWindow window("[send]\ncharDelayMs=10\n");
    QVERIFY(window.terminal.isReady());
    QTemporaryDir dir;
    QVERIFY(window.sendFile(QString::fromStdString(WriteFile(dir, "abcdef")), 0));
    // After 20 ms at 10 ms a byte part of the file is still unsent when the key is pressed. By 120
    // ms there has been time for all seven bytes, and the x must come after the f, not between the
    // letters.
    window.step(20);
    QTest::keyClick(window.terminal.field, Qt::Key_X);
    window.step(100);
    QCOMPARE(window.terminal.far.receive(7), std::string("abcdefx"));
}

void MorvikSendTest::aFileRemovedWhileSentGoesWhole()
{
    MessageBoxRecorder boxes;
    SendWindow window;
    QVERIFY(window.terminal.isReady());
    QTemporaryDir dir;
    const std::string bytes = RandomBytes(300000);
    const std::string path = WriteFile(dir, bytes);
    QVERIFY(window.sendFile(QString::fromStdString(path), 0));
    // On a POSIX system removing the name leaves the data readable to whoever has the file open.
    // The sending can therefore finish from the file it opened when the dialog was accepted.
    QCOMPARE(unlink(path.c_str()), 0);
    std::string got;
    while (got.size() < bytes.size()) {
        window.step(10);
        // Each request is capped at what is still missing, so the last one does not ask for bytes
        // that will not come. At 4,096 a time, 300,000 bytes take at least 74 rounds, and reading
        // in every round keeps the terminal's limited buffer from filling up.
        got += window.terminal.far.receive(std::min<std::size_t>(4096, bytes.size() - got.size()));
    }
    QCOMPARE(got, bytes);
    window.step(10);
    QVERIFY(!window.progress());
    QCOMPARE(BoxTexts(boxes), QStringList());
}

void MorvikSendTest::aFileThatShrinksSaysSoOnceAndTypingGoesOn()
{
    MessageBoxRecorder boxes;
    SendWindow window;
    QVERIFY(window.terminal.isReady());
    QTemporaryDir dir;
    const std::string path = WriteFile(dir, std::string(200000, 'a'));
    QVERIFY(window.sendFile(QString::fromStdString(path), 1));
    window.step(0);
    // The zero step lets the sending begin, and then the file is cut to nothing, so the next read
    // meets the end far short of the 200,000 bytes expected.
    QCOMPARE(truncate(path.c_str(), 0), 0);
    // What was read before it shrank still goes.
    std::string got;
    // How much was read before the cut is not known, so the loop takes whatever has arrived until
    // the progress window goes. The 1,000 rounds bound it should the window stay.
    for (int i = 0; i < 1000 && window.progress(); ++i) {
        window.step(10);
        got += window.terminal.far.receiveWaiting();
    }
    QVERIFY(!window.progress());
    QVERIFY(got.size() < 200000);
    window.step(0);
    QCOMPARE(BoxTexts(boxes), OneBox(ErrorTextWhile("Отправка файла", ERROR_HANDLE_EOF)));
    QTest::keyClick(window.terminal.field, Qt::Key_Y);
    got += window.terminal.far.receiveThrough('y');
    // All that arrived must be a run of "a" closed by the typed y. With 4,096 bytes of the file
    // received, for instance, the whole would be 4,096 times "a" and then "y".
    QCOMPARE(got, std::string(got.size() - 1, 'a') + "y");
}

// The window is woken by the port becoming writable again, not by its clock,
// which stands still once the holding back has been shown.
void MorvikSendTest::aFileHeldBackByXoffSaysSoAndGoesWholeAfterXon()
{
    SendWindow window("[port]\nflowControl=xonxoff\n");
    QVERIFY(window.terminal.isReady());
    // 0x13 is XOFF, sent by the far end before the file is chosen, so the sending is held from its
    // start. The 0x11 further down is XON and lets it go.
    QVERIFY(window.terminal.sendFlowChar('\x13'));
    QTemporaryDir dir;
    const std::string bytes = RandomBytes(300000);
    QVERIFY(window.sendFile(QString::fromStdString(WriteFile(dir, bytes)), 0));
    window.step(0);
    QVERIFY(window.progress());
    QLabel *state = window.progress()->findChild<QLabel *>(QStringLiteral("StateLabel"));
    // Being held is not announced at once: the label is still empty after a step of 0 and changes
    // once 500 ms have gone by.
    QCOMPARE(state->text(), QString());
    window.step(500);
    QTRY_COMPARE(state->text(), QStringLiteral("Устройство задерживает передачу (CTS или XOFF)"));
    QCOMPARE(window.terminal.far.receiveWaiting(), std::string());

    QVERIFY(window.terminal.sendFlowChar('\x11'));
    std::string got;
    QElapsedTimer guard;
    guard.start();
    // The real-time limit of 30 seconds turns a sending that does not wake up into a failed
    // comparison instead of an endless loop.
    while (got.size() < bytes.size() && guard.elapsed() < 30000) {
        QCoreApplication::processEvents();
        got += window.terminal.far.receiveWaiting();
    }
    QVERIFY(got == bytes);
    window.step(0);
    QVERIFY(!window.progress());
}

QTEST_MAIN(MorvikSendTest)
#include "MorvikSendTest.moc"
