// The far end of the port's pseudo-terminal goes away while bytes are flowing:
// the window stops listening to the hung-up port without spinning, reports
// nothing, keeps what came before, disconnects quietly and connects to the
// next device.
#include "app/console/ConsolePane.h"
#include "app/window/Morvik.h"
#include "serial/PosixDeviceProvider.h"
#include "testing/FakeRegistryBackend.h"
#include "testing/MessageBoxRecorder.h"
#include "testing/PrivateHome.h"
#include "testing/PtyPair.h"
#include "testing/WindowUnderTest.h"

#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <thread>
#include <unistd.h>

namespace {

// What the reads of the open device did.
struct ReadLog {
    long reads = 0;
    qsizetype bytes = 0;
};

// The device as it is, with each read written down.
class LoggedDevice : public CommDevice {
public:
    LoggedDevice(std::unique_ptr<CommDevice> device, ReadLog &log) : device_(std::move(device)), log_(log) {}

    DWORD getState(DCB &dcb) override { return device_->getState(dcb); }
    DWORD setState(const DCB &dcb) override { return device_->setState(dcb); }
    DWORD setTimeouts(const COMMTIMEOUTS &timeouts) override { return device_->setTimeouts(timeouts); }
    DWORD read(void *buffer, DWORD size, DWORD &count) override
    {
        const DWORD code = device_->read(buffer, size, count);
        ++log_.reads;
        log_.bytes += count;
        return code;
    }
    DWORD readiness(CommReadiness &readiness) override { return device_->readiness(readiness); }
    DWORD hangUp(bool &hungUp) override { return device_->hangUp(hungUp); }
    DWORD write(const void *buffer, DWORD size, DWORD &count) override { return device_->write(buffer, size, count); }
    DWORD writeReadiness(CommReadiness &readiness) override { return device_->writeReadiness(readiness); }
    DWORD transmit(char ch) override { return device_->transmit(ch); }
    DWORD escape(DWORD func) override { return device_->escape(func); }
    DWORD setBreak(bool on) override { return device_->setBreak(on); }
    DWORD modemStatus(DWORD &status) override { return device_->modemStatus(status); }
    DWORD properties(COMMPROP &prop) override { return device_->properties(prop); }
    DWORD close() override { return device_->close(); }

private:
    std::unique_ptr<CommDevice> device_;
    ReadLog &log_;
};

// Opens ttys as the program does, over an empty sysfs tree and with a lock
// folder of its own, logging the reads of the device it opened last.
class LoggingProvider : public DeviceProvider {
public:
    DWORD open(const std::string &name, std::unique_ptr<CommDevice> &device) override
    {
        std::unique_ptr<CommDevice> opened;
        const DWORD code = posix_.open(name, opened);
        if (code == ERROR_SUCCESS) {
            log = ReadLog();
            device = std::make_unique<LoggedDevice>(std::move(opened), log);
        }
        return code;
    }

    ReadLog log;

private:
    QTemporaryDir sysfs_;
    QTemporaryDir locks_;
    PosixDeviceProvider posix_{sysfs_.path().toStdString(), locks_.path().toStdString()};
};

// Byte i of a stream with every byte value, zero bytes and line breaks among them.
char StreamByte(qsizetype i)
{
    const quint32 mixed = quint32(i) * 2654435761u;
    switch (i % 7) {
    case 0:
        return '\r';
    case 3:
        return '\n';
    default:
        return char(mixed >> 24);
    }
}

QByteArray WithoutZeros(QByteArray bytes)
{
    bytes.removeIf([](char byte) { return byte == '\0'; });
    return bytes;
}

// Writes bytes into the far end from a thread of its own until told to
// vanish: the thread then closes the far end between two of its writes.
class VanishingWriter {
public:
    VanishingWriter(PtyPair &far, QByteArray bytes)
        : writer_([this, &far, bytes = std::move(bytes)] {
              qsizetype at = 0;
              while (!stop_) {
                  const std::size_t n =
                      far.offer({bytes.constData() + at, std::size_t(std::min<qsizetype>(bytes.size() - at, 4096))});
                  if (n > 0)
                      at += qsizetype(n);
                  else
                      usleep(100);
              }
              far.closeFarEnd();
              written_ = at;
          })
    {
    }
    ~VanishingWriter()
    {
        if (writer_.joinable())
            vanish();
    }
    VanishingWriter(const VanishingWriter &) = delete;
    VanishingWriter &operator=(const VanishingWriter &) = delete;

    // Returns how many bytes went into the pty before it closed.
    qsizetype vanish()
    {
        stop_ = true;
        writer_.join();
        return written_;
    }

private:
    std::atomic<bool> stop_{false};
    qsizetype written_ = 0;
    std::thread writer_;
};

// Runs the window on its stepped clock, a status poll at a time, until done
// holds; a minute of the machine's time is only a guard.
bool PollUntil(TForm_Morvik &form, SteppedFrameClock &clock, const std::function<bool()> &done)
{
    QDeadlineTimer guard(60000);
    while (!done() && !guard.hasExpired())
        RunPolls(form, clock, 1);
    return done();
}

} // namespace

using namespace Controls;

class MorvikVanishingDeviceTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { UsePrivateHome(); }
    void theFarEndVanishesWhileBytesFlow();
};

void MorvikVanishingDeviceTest::theFarEndVanishesWhileBytesFlow()
{
    LoggingProvider devices;
    ScopedDeviceProvider use(devices);
    MessageBoxRecorder boxes;
    auto far = std::make_unique<PtyPair>();
    auto registered = std::make_shared<std::vector<RegistryValue>>(1, StringValue("Serial0", far->slavePath()));
    const auto clock = std::make_shared<SteppedFrameClock>();
    TForm_Morvik::Environment environment = RegisteringValues(registered);
    environment.frameClock = clock;
    TForm_Morvik form(std::move(environment));
    auto *console = Find(form, kConsole);
    form.show();
    Click(form, kConnect);
    QVERIFY(Connected(form));

    // Idle, nothing wakes the receive tick: no read at all.
    RunPolls(form, *clock);
    QCOMPARE(devices.log.reads, 0L);

    // The window's own ticks take the stream until the far end goes.
    QByteArray stream(8 << 20, Qt::Uninitialized);
    for (qsizetype i = 0; i < stream.size(); ++i)
        stream[i] = StreamByte(i);
    VanishingWriter writer(*far, stream);
    QVERIFY(PollUntil(form, *clock, [&devices] { return devices.log.bytes >= 256 * 1024; }));
    const qsizetype written = writer.vanish();
    QVERIFY(PollUntil(form, *clock, [&form] { return !form.Timer1->isListening(); }));
    QVERIFY(Connected(form));
    QCOMPARE(boxes.calls.size(), size_t(0));

    // What was read before is all there, exactly; the kernel drops what was still queued.
    const qsizetype received = devices.log.bytes;
    QVERIFY(received <= written);
    QCOMPARE(console->text(), kFirstLine + WithoutZeros(stream.left(received)));

    // The hung-up port, readable for ever, no longer wakes the tick.
    const long readsAfterHangUp = devices.log.reads;
    RunPolls(form, *clock);
    QCOMPARE(devices.log.reads, readsAfterHangUp);
    QCOMPARE(devices.log.bytes, received);
    QCOMPARE(console->text(), kFirstLine + WithoutZeros(stream.left(received)));

    // The status poll and a typed key find the device gone and say nothing.
    form.Timer2Timer();
    auto *field = Find(form, kEntry);
    field->setFocus();
    field->setText("12");
    QTest::keyClick(field, Qt::Key_5);
    QCOMPARE(field->text(), QStringLiteral("5 "));
    QCOMPARE(boxes.calls.size(), size_t(0));

    Click(form, kDisconnect);
    QVERIFY(Disconnected(form));
    QCOMPARE(boxes.calls.size(), size_t(0));

    // The next device is found by Refresh and connects and receives.
    far = std::make_unique<PtyPair>();
    registered->front() = StringValue("Serial0", far->slavePath());
    Click(form, kRefresh);
    Click(form, kConnect);
    QVERIFY(Connected(form));
    const std::string next = "\r\nnext device";
    QCOMPARE(far->offer(next), next.size());
    QVERIFY(PollUntil(form, *clock, [console] { return console->text().endsWith("\r\nnext device"); }));
    QCOMPARE(console->text(), kFirstLine + WithoutZeros(stream.left(received)) + "\r\nnext device");
    QCOMPARE(boxes.calls.size(), size_t(0));
    Click(form, kDisconnect);
    QVERIFY(Disconnected(form));
}

QTEST_MAIN(MorvikVanishingDeviceTest)
#include "MorvikVanishingDeviceTest.moc"
