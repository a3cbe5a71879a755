// With reconnecting on, the far end of the port's pseudo-terminal hangs up and
// a new one comes back under the same path, bound there in a mount namespace
// of the test's own: every byte sent before and after arrives exactly once.
#include "app/window/Morvik.h"
#include "errors/RusErrorStr.h"
#include "testing/PrivateHome.h"
#include "testing/PrivateMounts.h"
#include "testing/PtyPair.h"
#include "testing/ScopedPosixDevices.h"
#include "testing/SettingsFile.h"
#include "testing/SteppedFrameClock.h"
#include "testing/WindowUnderTest.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <thread>

using namespace Controls;

namespace {

// Every byte value but zero, which the console leaves out, with line breaks among them.
QByteArray Stream(qsizetype size, int seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = i % 61 == 60 ? '\n' : char(1 + (i * 7 + seed) % 255);
    return bytes;
}

// Written from a thread of its own while the window's ticks take it.
void Deliver(const PtyPair &far, const QByteArray &bytes, ConsolePane &console, const QByteArray &shown)
{
    std::thread writer([&] { far.writeAll({bytes.constData(), std::size_t(bytes.size())}); });
    QTRY_VERIFY_WITH_TIMEOUT(console.text().size() >= shown.size(), 20000);
    writer.join();
}

} // namespace

class MorvikReconnectPtyTest : public QObject {
    Q_OBJECT
public:
    explicit MorvikReconnectPtyTest(bool privateMounts) : privateMounts_(privateMounts) {}

private slots:
    void initTestCase() { UsePrivateHome(); }
    void aNewPtyUnderTheSamePathIsOpenedAgain();
    void theWaitGoesOnBehindItsOwnBox();

private:
    bool privateMounts_;
};

void MorvikReconnectPtyTest::aNewPtyUnderTheSamePathIsOpenedAgain()
{
    if (!privateMounts_)
        QSKIP("this system gives a plain user no mount namespace");
    ScopedPosixDevices devices;
    MessageBoxRecorder boxes;
    QTemporaryDir folder;
    const std::string path = folder.filePath("ttyUSB0").toStdString();
    auto far = std::make_unique<PtyPair>();
    QVERIFY(BindFile(far->slavePath(), path));
    QFile settings(folder.filePath("morvik.conf"));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("[port]\nreconnect=true\n");
    settings.close();
    TempTree sysfs;
    TForm_Morvik::Environment environment = RegisteringPorts({path});
    environment.configFile = settings.fileName();
    environment.sysfsRoot = sysfs.path();
    TForm_Morvik form(std::move(environment));
    auto *console = Find(form, kConsole);
    auto *restPanel = Find(form, kRestPanel);
    form.show();
    Click(form, kConnect);
    QVERIFY(Connected(form));

    const QByteArray before = Stream(200000, 0);
    Deliver(*far, before, *console, kFirstLine + before);
    far->closeFarEnd();
    QTRY_COMPARE(restPanel->text(), QStringLiteral("Ожидание устройства…"));
    QVERIFY(Connected(form));
    QVERIFY(Unbind(path));
    far.reset();
    // Away for a few status polls.
    QTest::qWait(200);
    QCOMPARE(restPanel->text(), QStringLiteral("Ожидание устройства…"));

    far = std::make_unique<PtyPair>();
    QVERIFY(BindFile(far->slavePath(), path));
    QTRY_COMPARE(restPanel->text(), QString());
    QVERIFY(form.Timer1->isListening());
    const QByteArray after = Stream(200000, 1);
    Deliver(*far, after, *console, kFirstLine + before + after);
    QCOMPARE(console->text(), kFirstLine + before + after);
    auto *field = Find(form, kEntry);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_7);
    QCOMPARE(far->receive(1), std::string("7"));
    QCOMPARE(BoxTexts(boxes), QStringList());

    Click(form, kDisconnect);
    QVERIFY(Disconnected(form));
    QVERIFY(Unbind(path));
}

// The path keeps pointing at the pty whose far end has gone, which refuses to
// open: after 5 s its error is shown, and while that box is still open the
// device comes back under the path and is opened, the status polls going on
// behind the box as they do behind every other.
void MorvikReconnectPtyTest::theWaitGoesOnBehindItsOwnBox()
{
    if (!privateMounts_)
        QSKIP("this system gives a plain user no mount namespace");
    ScopedPosixDevices devices;
    MessageBoxRecorder boxes;
    QTemporaryDir folder;
    const std::string path = folder.filePath("ttyUSB0").toStdString();
    auto far = std::make_unique<PtyPair>();
    QVERIFY(BindFile(far->slavePath(), path));
    SettingsFile settings("[port]\nreconnect=true\n");
    TempTree sysfs;
    auto clock = std::make_shared<SteppedFrameClock>();
    TForm_Morvik::Environment environment = RegisteringPorts({path});
    environment.configFile = settings.path;
    environment.sysfsRoot = sysfs.path();
    environment.frameClock = clock;
    TForm_Morvik form(std::move(environment));
    auto *restPanel = Find(form, kRestPanel);
    form.show();
    Click(form, kConnect);
    QVERIFY(Connected(form));
    far->closeFarEnd();
    QTRY_COMPARE(restPanel->text(), QStringLiteral("Ожидание устройства…"));

    bool openedBehindTheBox = false;
    boxes.whileShown = [&] {
        if (boxes.calls.size() > 1 || !Unbind(path))
            return;
        far = std::make_unique<PtyPair>();
        if (!BindFile(far->slavePath(), path))
            return;
        QElapsedTimer guard;
        guard.start();
        while (!restPanel->text().isEmpty() && guard.elapsed() < 20000)
            QTest::qWait(10);
        openedBehindTheBox = restPanel->text().isEmpty();
    };
    // Found refusing by a status poll, then reported by one, as the window's own timer runs them.
    QTest::qWait(200);
    clock->step(5000);
    QTRY_VERIFY_WITH_TIMEOUT(!boxes.calls.empty(), 20000);
    QCOMPARE(BoxTexts(boxes), OneBox(ErrorTextWhile("Ожидание устройства", ERROR_IO_DEVICE)));
    QVERIFY(openedBehindTheBox);
    QVERIFY(Connected(form));
    auto *field = Find(form, kEntry);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_7);
    QCOMPARE(far->receive(1), std::string("7"));

    Click(form, kDisconnect);
    QVERIFY(Unbind(path));
}

// The namespace is entered before the application starts any thread.
int main(int argc, char *argv[])
{
    const bool privateMounts = EnterPrivateMounts();
    QApplication app(argc, argv);
    MorvikReconnectPtyTest test(privateMounts);
    return QTest::qExec(&test, argc, argv);
}

#include "MorvikReconnectPtyTest.moc"
