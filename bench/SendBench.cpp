// Sending figures: a raw send of 20 MB through the pacer on the event loop's
// clock into a pseudo-terminal whose far end reads as fast as it can (the
// rate, and the CPU the window's thread spent), and ZMODEM of 20 MB both ways
// run as the window runs it against sz and rz called directly on the same
// kind of pty pair.
#include "app/pacing/PortWritable.h"
#include "app/pacing/SystemFrameClock.h"
#include "serial/Comm.h"
#include "terminal/send/ChildTransfer.h"
#include "terminal/send/SendPacer.h"
#include "terminal/send/TransferCommand.h"
#include "testing/FarEndProgram.h"
#include "testing/PtyPair.h"
#include "testing/ScopedPosixDevices.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <optional>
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

// Seconds for one ZMODEM transfer: the near end run as the window runs it, or
// sz or rz called directly on the slave.
double Zmodem(bool sendOut, bool asWindow)
{
    QTemporaryDir near;
    QTemporaryDir far;
    const std::string file = std::string(kBytes, 'z');
    std::ofstream((sendOut ? near : far).filePath(QStringLiteral("z.bin")).toStdString(), std::ios::binary) << file;
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    grantpt(master);
    unlockpt(master);
    const std::string name = ptsname(master);
    const int slave = open(name.c_str(), O_RDWR | O_NOCTTY);
    const std::vector<std::string> farCommand =
        sendOut ? ReceiveCommand(SendMode::Zmodem, "") : SendCommand(SendMode::Zmodem, "z.bin");
    const std::vector<std::string> nearCommand =
        sendOut ? SendCommand(SendMode::Zmodem, "z.bin") : ReceiveCommand(SendMode::Zmodem, "");
    QElapsedTimer wall;
    wall.start();
    FarEndProgram farEnd(farCommand, master, far.path().toStdString());
    if (asWindow) {
        HANDLE port = OpenRaw(name.c_str());
        std::optional<DWORD> result;
        ChildTransfer transfer(std::make_shared<SystemFrameClock>(), port, {[&](DWORD code) { result = code; }});
        transfer.start(nearCommand, near.path().toStdString());
        while (!result)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        CloseHandle(port);
    } else {
        FarEndProgram nearEnd(nearCommand, slave, near.path().toStdString());
        int status = 0;
        while (!nearEnd.ended(status))
            usleep(1000);
    }
    const double seconds = double(wall.elapsed()) / 1000.0;
    close(slave);
    close(master);
    return seconds;
}

} // namespace

int main(int argc, char **argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QCoreApplication app(argc, argv);
    ScopedPosixDevices devices;
    RawSend();
    for (const bool out : {true, false}) {
        const double window = Zmodem(out, true);
        const double direct = Zmodem(out, false);
        std::printf("ZMODEM 20 MB %s: %.2f s (%.1f MB/s) as the window runs it, %.2f s (%.1f MB/s) called directly\n",
                    out ? "out" : "in", window, 20.0 / window, direct, 20.0 / direct);
    }
    return 0;
}
