// The console as a real screen reader's side reads it: over AT-SPI, on a
// private X server and session bus with their own accessibility bus
// (with-atspi), the reader being console_reader.py through pyatspi. This
// program runs the window, connected to a pty, and answers the reader's
// requests; the reader makes the checks.
#include "app/console/ConsolePane.h"
#include "testing/PrivateHome.h"
#include "testing/PtyTerminal.h"

#include <QAccessible>
#include <QProcess>
#include <QtTest>

#include <memory>

class AtspiConsoleTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void aScreenReaderReadsTheConsole();

private:
    QByteArray answer(const QString &request);

    std::unique_ptr<PtyTerminal> terminal_;
};

void AtspiConsoleTest::initTestCase()
{
    UsePrivateHome();
    // The toolkit finds the accessibility bus once its event loop runs.
    const bool xcb = QGuiApplication::platformName() == QStringLiteral("xcb");
    if (!xcb || !QTest::qWaitFor([] { return QAccessible::isActive(); }, 30000))
        QSKIP("needs an X server and a listening accessibility bus: run it through tests/app/with-atspi");
}

QByteArray AtspiConsoleTest::answer(const QString &request)
{
    if (request == QStringLiteral("listening")) {
        terminal_ = std::make_unique<PtyTerminal>();
        return terminal_->isReady() ? "ready" : "the window did not connect";
    }
    if (request.startsWith(QStringLiteral("send "))) {
        const bool received = terminal_->receive(request.mid(5).toUtf8() + "\r\n");
        return received ? "sent" : "the line did not arrive";
    }
    ConsolePane *console = terminal_->console;
    if (request.startsWith(QStringLiteral("select "))) {
        const QByteArray word = request.mid(7).toUtf8();
        console->setSelection(console->text().lastIndexOf(word), word.size());
        return "selected";
    }
    if (request == QStringLiteral("selected"))
        return console->selectedText().toUtf8();
    return "unknown request";
}

void AtspiConsoleTest::aScreenReaderReadsTheConsole()
{
    QProcess reader;
    connect(&reader, &QProcess::readyReadStandardOutput, this, [&] {
        while (reader.canReadLine())
            reader.write(answer(QString::fromUtf8(reader.readLine()).chopped(1)) + "\n");
    });
    reader.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(MORVIK_CONSOLE_READER)});
    // Only a guard against a hang: the reader's own guard is half a minute.
    QVERIFY(QTest::qWaitFor([&] { return reader.state() == QProcess::NotRunning; }, 120000));
    QVERIFY2(reader.exitStatus() == QProcess::NormalExit && reader.exitCode() == 0,
             reader.readAllStandardError().constData());
    terminal_.reset();
}

QTEST_MAIN(AtspiConsoleTest)
#include "AtspiConsoleTest.moc"
