// Exclusive use of a port by the POSIX backend: the kernel's exclusive flag,
// the lock files of the system's serial programs, and job control, on real
// pseudo-terminals. Every test holds as a plain user and as root.
#include "serial/Comm.h"
#include "serial/DeviceProvider.h"
#include "serial/PosixDeviceProvider.h"
#include "testing/PtyPair.h"
#include "testing/TempTree.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
HANDLE Open(const std::string &name)
{
    return CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
}

bool SameSettings(const termios2 &a, const termios2 &b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

std::string FileText(const std::string &path)
{
    std::ostringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

std::string PidText(pid_t pid)
{
    char text[16];
    std::snprintf(text, sizeof text, "%10d\n", static_cast<int>(pid));
    return text;
}

// Another process, alive until end().
class OtherProcess {
public:
    OtherProcess() : pid_(fork())
    {
        if (pid_ == 0)
            for (;;)
                pause();
    }
    ~OtherProcess() { end(); }
    OtherProcess(const OtherProcess &) = delete;
    OtherProcess &operator=(const OtherProcess &) = delete;

    pid_t pid() const { return pid_; }
    void end()
    {
        if (pid_ <= 0)
            return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_;
};

class PtyExclusive : public ::testing::Test {
protected:
    std::string lockPath() const
    {
        const std::string &slave = pty.slavePath();
        return locks.path() + "/LCK.." + slave.substr(slave.rfind('/') + 1);
    }

    // Tries to open the port a holder keeps: refused with 5, the holder's
    // settings and lock as they were.
    void expectRefusedUntouched(const std::string &what)
    {
        const termios2 before = pty.slaveSettings();
        const bool locked = std::filesystem::exists(lockPath());
        const std::string lock = locked ? FileText(lockPath()) : "";
        EXPECT_EQ(Open(pty.slavePath()), INVALID_HANDLE_VALUE) << what;
        EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED) << what;
        EXPECT_TRUE(SameSettings(pty.slaveSettings(), before)) << what;
        EXPECT_EQ(std::filesystem::exists(lockPath()), locked) << what;
        if (locked) {
            EXPECT_EQ(FileText(lockPath()), lock) << what;
        }
    }

    TempTree sysfs;
    TempTree locks;
    PosixDeviceProvider provider{sysfs.path(), locks.path()};
    ScopedDeviceProvider use{provider};
    PtyPair pty; // its far end stays open throughout
};

TEST_F(PtyExclusive, ReconnectsWhileTheFarEndStaysOpenAndRefusesASecondOpener)
{
    for (int round = 1; round <= 3; ++round) {
        const HANDLE handle = Open(pty.slavePath());
        ASSERT_NE(handle, INVALID_HANDLE_VALUE) << "round " << round << ": " << GetLastError();
        EXPECT_EQ(Open(pty.slavePath()), INVALID_HANDLE_VALUE) << "round " << round;
        EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED) << "round " << round;
        EXPECT_TRUE(CloseHandle(handle)) << "round " << round;
    }
}

TEST_F(PtyExclusive, OurLockNamesUsWhileOpenAndGoesWithTheClose)
{
    const mode_t umaskBefore = umask(077); // others read the lock all the same
    const HANDLE handle = Open(pty.slavePath());
    umask(umaskBefore);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE) << GetLastError();
    EXPECT_EQ(FileText(lockPath()), PidText(getpid()));
    struct stat st;
    ASSERT_EQ(stat(lockPath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    CloseHandle(handle);
    EXPECT_FALSE(std::filesystem::exists(lockPath()));
}

TEST_F(PtyExclusive, APortHeldWithTheExclusiveFlagIsRefused)
{
    // Root passes the flag at the open itself; a plain user is refused there.
    const int holder = open(pty.slavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(ioctl(holder, TIOCEXCL), 0);
    expectRefusedUntouched("held with TIOCEXCL");
    int held = 0;
    EXPECT_EQ(ioctl(holder, TIOCGEXCL, &held), 0);
    EXPECT_EQ(held, 1) << "the holder's flag was cleared";
    close(holder);
}

TEST_F(PtyExclusive, ALockOfALiveProcessRefusesAndAStaleOneIsTakenOver)
{
    // As minicom writes it, and as the Qt serial port module does (more lines after the pid).
    const struct {
        const char *writer;
        std::string (*text)(pid_t);
    } writers[] = {
        {"minicom", PidText},
        {"Qt", [](pid_t pid) { return std::to_string(pid) + "\nterminal\nhost\n"; }},
    };
    for (const auto &writer : writers) {
        OtherProcess other;
        std::ofstream(lockPath()) << writer.text(other.pid());
        expectRefusedUntouched(writer.writer);
        other.end();
        const HANDLE handle = Open(pty.slavePath());
        ASSERT_NE(handle, INVALID_HANDLE_VALUE) << writer.writer << ": " << GetLastError();
        EXPECT_EQ(FileText(lockPath()), PidText(getpid())) << writer.writer;
        CloseHandle(handle);
        EXPECT_FALSE(std::filesystem::exists(lockPath())) << writer.writer;
    }
}

// Only a lock whose process is known to be gone is taken over. A plain user
// may not signal init, which is alive all the same.
TEST_F(PtyExclusive, ALockNotKnownStaleRefuses)
{
    const struct {
        const char *what;
        std::string text;
    } cases[] = {{"empty, being written", ""}, {"no pid in it", "pid\n"}, {"init's, another user's", PidText(1)}};
    for (const auto &c : cases) {
        std::ofstream(lockPath()) << c.text;
        expectRefusedUntouched(c.what);
    }
}

TEST_F(PtyExclusive, ALockFolderWeCannotWriteIsNoError)
{
    const std::string readOnly = locks.path() + "/read-only";
    ASSERT_EQ(mkdir(readOnly.c_str(), 0555), 0);
    for (const std::string &folder : {locks.path() + "/missing", readOnly}) {
        if (folder == readOnly && access(readOnly.c_str(), W_OK) == 0)
            GTEST_SKIP() << "root writes into a read-only folder; scripts/test-unprivileged runs this";
        PosixDeviceProvider elsewhere(sysfs.path(), folder);
        ScopedDeviceProvider useElsewhere(elsewhere);
        const HANDLE handle = Open(pty.slavePath());
        EXPECT_NE(handle, INVALID_HANDLE_VALUE) << folder << ": " << GetLastError();
        EXPECT_TRUE(CloseHandle(handle)) << folder;
    }
}

TEST_F(PtyExclusive, WhenTheProgramEndsOurLockGoesAndThePortIsFree)
{
    // The program ends without closing its port, as on quitting while connected.
    int ready[2];
    int quit[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(quit), 0);
    std::fflush(nullptr);
    const pid_t program = fork();
    ASSERT_GE(program, 0);
    if (program == 0) {
        const char opened = Open(pty.slavePath()) != INVALID_HANDLE_VALUE;
        char go;
        if (write(ready[1], &opened, 1) != 1 || read(quit[0], &go, 1) != 1)
            _exit(1);
        std::exit(0);
    }
    char opened = 0;
    ASSERT_EQ(read(ready[0], &opened, 1), 1);
    EXPECT_TRUE(opened);
    EXPECT_EQ(FileText(lockPath()), PidText(program));
    ASSERT_EQ(write(quit[1], "q", 1), 1);
    int status = 0;
    ASSERT_EQ(waitpid(program, &status, 0), program);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_FALSE(std::filesystem::exists(lockPath()));
    const HANDLE again = Open(pty.slavePath());
    EXPECT_NE(again, INVALID_HANDLE_VALUE) << "the port was left exclusive: " << GetLastError();
    CloseHandle(again);
    for (int fd : {ready[0], ready[1], quit[0], quit[1]})
        close(fd);
}

// How a background job of a session whose controlling terminal is the port
// fared at connecting, sending and disconnecting.
enum BackgroundJob { Connected = 0, Refused = 1, Stopped = 2, Killed = 3, NoSession = 4 };

// In the job: Connect as the window does (read, change and write the control
// block), then send a byte and disconnect. SIGTTOU has its default action.
[[noreturn]] void RunConnect(const std::string &port)
{
    signal(SIGTTOU, SIG_DFL);
    sigset_t ttou;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    sigprocmask(SIG_UNBLOCK, &ttou, nullptr);
    alarm(10);
    const HANDLE handle = Open(port);
    DCB dcb{};
    const bool done = handle != INVALID_HANDLE_VALUE && GetCommState(handle, &dcb) &&
                      (dcb.BaudRate = 19200, SetCommState(handle, &dcb)) && TransmitCommChar(handle, 'x') &&
                      CloseHandle(handle);
    _exit(done ? Connected : Refused);
}

// The session leader: takes the port as its controlling terminal, with TOSTOP
// so that output stops background writers too, and runs the job in a process
// group of its own, in the background.
[[noreturn]] void RunSession(const std::string &port)
{
    alarm(20);
    termios2 t;
    const int terminal = setsid() < 0 ? -1 : open(port.c_str(), O_RDWR);
    if (terminal < 0 || ioctl(terminal, TIOCSCTTY, 0) != 0 || ioctl(terminal, TCGETS2, &t) != 0)
        _exit(NoSession);
    t.c_lflag |= TOSTOP;
    if (ioctl(terminal, TCSETS2, &t) != 0)
        _exit(NoSession);
    const pid_t job = fork();
    if (job == 0) {
        setpgid(0, 0);
        RunConnect(port);
    }
    setpgid(job, job);
    int status = 0;
    if (job < 0 || waitpid(job, &status, WUNTRACED) != job)
        _exit(NoSession);
    if (WIFSTOPPED(status)) {
        kill(job, SIGKILL);
        waitpid(job, nullptr, 0);
        _exit(Stopped);
    }
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : Killed);
}

TEST_F(PtyExclusive, ABackgroundJobOnItsControllingTerminalConnectsWithoutStopping)
{
    std::fflush(nullptr);
    const pid_t session = fork();
    ASSERT_GE(session, 0);
    if (session == 0)
        RunSession(pty.slavePath());
    int status = 0;
    ASSERT_EQ(waitpid(session, &status, 0), session);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), Connected) << "1 refused, 2 stopped, 3 killed, 4 no session could be set up";
    EXPECT_EQ(pty.receive(1), "x");
}
} // namespace
