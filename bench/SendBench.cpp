// Sending figures: a raw send of 20 MB through the pacer on the event loop's
// clock into a pseudo-terminal whose far end reads as fast as it can (the
// rate, and the CPU the window's thread spent), and ZMODEM, XMODEM-1K and
// YMODEM of 20 MB (XMODEM of 1 MB) both ways run as the window runs it against
// lrzsz's programs called directly on the same kind of pty or line.
#include "app/pacing/PortWritable.h"
#include "app/pacing/SystemFrameClock.h"
#include "serial/Comm.h"
#include "terminal/send/ChildTransfer.h"
#include "terminal/send/SendPacer.h"
#include "terminal/send/TransferCommand.h"
#include "testing/DelayedLine.h"
#include "testing/FarEndProgram.h"
#include "testing/PtyPair.h"
#include "testing/ScopedPosixDevices.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr std::size_t kBytes = 20 * 1024 * 1024;

double ThreadCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

HANDLE OpenRaw(const char *path)
{
    HANDLE port = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    DCB dcb;
    GetCommState(port, &dcb);
    SetCommState(port, &dcb);
    return port;
}

void RawSend()
{
    PtyPair pty;
    HANDLE port = OpenRaw(pty.slavePath().c_str());
    std::atomic<std::size_t> taken{0};
    std::thread reader([&] {
        while (taken < kBytes)
            taken += pty.receive(std::min<std::size_t>(65536, kBytes - taken)).size();
    });
    std::optional<DWORD> result;
    SendPacer pacer(std::make_shared<SystemFrameClock>(), port, {},
                    std::make_unique<BytesSource>(std::string(kBytes, 'r')),
                    {nullptr, [&](DWORD code) { result = code; }}, PortWritable::forPort(port));
    QElapsedTimer wall;
    wall.start();
    const double cpuBefore = ThreadCpuSeconds();
    pacer.start();
    while (!result)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    reader.join();
    const double seconds = double(wall.elapsed()) / 1000.0;
    std::printf("raw send, 20 MB over a pty: %.1f MB/s, window thread CPU %.0f %% of the time\n",
                double(kBytes) / seconds / 1048576.0, 100.0 * (ThreadCpuSeconds() - cpuBefore) / seconds);
    CloseHandle(port);
}

// A pty for the near end and the far end's descriptor: a pty pair as it is
// for ZMODEM, and for X and YMODEM, whose receivers purge their input after
// each answer, a line with a delay as the tests have (see DelayedLine).
class FarAndNear {
public:
    explicit FarAndNear(SendMode mode)
    {
        if (mode != SendMode::Zmodem) {
            line_ = std::make_unique<DelayedLine>(std::chrono::microseconds(500));
            name_ = line_->nearPath();
            far_ = line_->farEnd();
        } else {
            far_ = posix_openpt(O_RDWR | O_NOCTTY);
            grantpt(far_);
            unlockpt(far_);
            name_ = ptsname(far_);
            master_ = far_;
        }
        near_ = open(name_.c_str(), O_RDWR | O_NOCTTY);
    }
    ~FarAndNear()
    {
        close(near_);
        if (master_ >= 0)
            close(master_);
    }
    const std::string &name() const { return name_; }
    int near() const { return near_; }
    int far() const { return far_; }

private:
    std::unique_ptr<DelayedLine> line_;
    std::string name_;
    int master_ = -1;
    int near_ = -1;
    int far_ = -1;
};

// Seconds for one transfer of bytes, or a negative figure when the file did
// not arrive whole: the near end run as the window runs it, or lrzsz's
// program called directly on the near pty.
double Transfer(SendMode mode, std::size_t bytes, bool sendOut, bool asWindow)
{
    QTemporaryDir near;
    QTemporaryDir far;
    std::mt19937 random(7);
    std::string file(bytes, '\0');
    for (char &byte : file)
        byte = static_cast<char>(random());
    std::ofstream((sendOut ? near : far).filePath(QStringLiteral("z.bin")).toStdString(), std::ios::binary) << file;
    FarAndNear ends(mode);
    const std::vector<std::string> farCommand = sendOut ? ReceiveCommand(mode, "z.bin") : SendCommand(mode, "z.bin");
    const std::vector<std::string> nearCommand = sendOut ? SendCommand(mode, "z.bin") : ReceiveCommand(mode, "z.bin");
    QElapsedTimer wall;
    wall.start();
    FarEndProgram farEnd(farCommand, ends.far(), far.path().toStdString());
    if (asWindow) {
        HANDLE port = OpenRaw(ends.name().c_str());
        std::optional<DWORD> result;
        ChildTransfer transfer(std::make_shared<SystemFrameClock>(), port, {[&](DWORD code) { result = code; }});
        transfer.start(nearCommand, near.path().toStdString());
        while (!result)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        CloseHandle(port);
    } else {
        FarEndProgram nearEnd(nearCommand, ends.near(), near.path().toStdString());
        int status = 0;
        while (!nearEnd.ended(status))
            usleep(1000);
    }
    const double seconds = double(wall.elapsed()) / 1000.0;
    // The far end may yet be closing the file it has taken whole.
    const QString arrived = (sendOut ? far : near).filePath(QStringLiteral("z.bin"));
    for (int i = 0; i < 3000 && QFileInfo(arrived).size() < qint64(bytes); ++i)
        usleep(1000);
    std::ifstream in(arrived.toStdString(), std::ios::binary);
    const std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return got == file ? seconds : -seconds;
}

} // namespace

int main(int argc, char **argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QCoreApplication app(argc, argv);
    ScopedPosixDevices devices;
    RawSend();
    struct Figure {
        SendMode mode;
        const char *name;
        std::size_t bytes;
    };
    // XMODEM's 128-byte blocks wait for an answer each, so 1 MB of them.
    const Figure figures[] = {{SendMode::Zmodem, "ZMODEM", kBytes},
                              {SendMode::Xmodem, "XMODEM", kBytes / 20},
                              {SendMode::Xmodem1k, "XMODEM-1K", kBytes},
                              {SendMode::Ymodem, "YMODEM", kBytes}};
    for (const Figure &figure : figures) {
        for (const bool out : {true, false}) {
            const double window = Transfer(figure.mode, figure.bytes, out, true);
            const double direct = Transfer(figure.mode, figure.bytes, out, false);
            const double megabytes = double(figure.bytes) / 1048576.0;
            std::printf("%s %.0f MB %s: %.2f s (%.2f MB/s) as the window runs it, %.2f s (%.2f MB/s) called "
                        "directly%s\n",
                        figure.name, megabytes, out ? "out" : "in", std::abs(window), megabytes / std::abs(window),
                        std::abs(direct), megabytes / std::abs(direct),
                        window < 0 || direct < 0 ? " (a file did not arrive whole)" : "");
        }
    }
    return 0;
}
