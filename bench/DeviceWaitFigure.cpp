#include "DeviceWaitFigure.h"

#include "WindowWatch.h"
#include "testing/PtyPair.h"
#include "testing/ScopedPosixDevices.h"
#include "testing/UsbSysfs.h"
#include "testing/WindowUnderTest.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

// What /sys/class/tty lists on a PC: virtual terminals with no device behind
// them and the 8250 driver's port slots.
void PlugAPcsTtys(const TempTree &sysfs)
{
    for (const char *tty : {"console", "ptmx", "tty"})
        sysfs.file(std::string("devices/virtual/tty/") + tty + "/dev", "5:0\n");
    for (int i = 0; i < 64; ++i)
        sysfs.link("class/tty/tty" + std::to_string(i), "../../devices/virtual/tty/tty");
    for (int i = 0; i < 32; ++i)
        PlugPlatformTty(sysfs, "ttyS" + std::to_string(i));
}

} // namespace

// The port is opened through a link of the figure's own: a pty's own path is
// soon given to the next pty some other program opens, which the wait would take.
void DeviceWaitFigure(int seconds)
{
    ScopedPosixDevices devices;
    PtyPair far;
    TempTree sysfs;
    PlugAPcsTtys(sysfs);
    const std::string tty = far.slavePath().substr(far.slavePath().rfind('/') + 1);
    PlugUsbTty(sysfs, tty, UsbIdentity{"0403", "6001", "A50285BI", "1-1.2", "00"});
    QTemporaryDir folder;
    const std::string port = folder.filePath("ttyUSB0").toStdString();
    std::filesystem::create_symlink(far.slavePath(), port);
    QFile settings(folder.filePath("morvik.conf"));
    if (!settings.open(QIODevice::WriteOnly) || settings.write("[port]\nreconnect=true\n") < 0)
        throw std::runtime_error("no settings file");
    settings.close();
    TForm_Morvik::Environment environment = RegisteringPorts({port});
    environment.configFile = settings.fileName();
    environment.sysfsRoot = sysfs.path();
    TForm_Morvik form(std::move(environment));
    form.show();
    form.Button1Click();
    QCoreApplication::processEvents();
    if (!form.Timer1->isListening())
        throw std::runtime_error("connect failed on " + far.slavePath());

    const std::string time = ", " + std::to_string(seconds) + " s";
    PrintShare(("(9a) reconnecting on, connected and idle" + time).c_str(), seconds);
    far.closeFarEnd();
    std::filesystem::remove(port);
    QLabel *restPanel = Find(form, Controls::kRestPanel);
    QElapsedTimer clock;
    clock.start();
    while (restPanel->text().isEmpty() && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    PrintShare(("(9b) waiting for the device" + time).c_str(), seconds);
    std::printf("    still waiting: %s\n", restPanel->text().isEmpty() || !form.Timer1->isActive() ? "NO" : "yes");
    form.Button2Click();
}
