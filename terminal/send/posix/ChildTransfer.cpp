/*
 * Runs a transfer program as a child process with the port as its standard input and output, and
 * watches it from a clock alarm instead of waiting. start lends the port out, poll reads standard
 * error and reaps the child, and ended takes the port back and reports the result. cancel only
 * signals the child, so that end comes through poll too. A pid_ above zero marks a running child,
 * and the other methods go by it.
 */
#include "terminal/send/ChildTransfer.h"

#include "platform/WinError.h"
#include "serial/Comm.h"
#include "serial/CommReadiness.h"
#include "terminal/log/LogFileError.h"
#include "terminal/send/PortModes.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr char kCancel = 0x18;
constexpr char kBackspace = 0x08;
constexpr int kCancelCount = 8;

} // namespace

bool ProgramOnPath(const std::string &program)
{
    const char *path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    std::size_t at = 0;
    while (at <= folders.size()) {
        // An empty entry means the current folder. The loop still runs when at equals the size, so
        // an empty entry after the last colon counts too: "/bin:" gives "/bin", then ".".
        const std::size_t end = std::min(folders.find(':', at), folders.size());
        const std::string folder = end > at ? folders.substr(at, end - at) : ".";
        const std::string file = folder + "/" + program;
        struct stat st {};
        if (::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(file.c_str(), X_OK) == 0)
            return true;
        at = end + 1;
    }
    return false;
}

ChildTransfer::ChildTransfer(std::shared_ptr<FrameClock> clock, HANDLE port, Events events)
    : clock_(std::move(clock)), port_(port), events_(std::move(events)), alarm_(clock_->makeAlarm([this] { poll(); }))
{
}

ChildTransfer::~ChildTransfer()
{
    if (pid_ > 0) {
        // Killed at once: nothing is waiting for its end any more.
        events_.finished = nullptr;
        ::kill(-pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        ended(0);
    }
}

DWORD ChildTransfer::start(const std::vector<std::string> &argv, const std::string &folder)
{
    // Looked for before the port is touched: a failed exec would show only later, as exit code 127
    // turned into ERROR_GEN_FAILURE.
    if (argv.empty() || !ProgramOnPath(argv[0]))
        return ERROR_FILE_NOT_FOUND;
    CommReadiness readiness;
    if (!GetCommReadiness(port_, &readiness))
        return GetLastError();
    portFd_ = readiness.descriptor;
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return LogFileErrorFromErrno(errno);
    // Built before the fork, so that the child allocates nothing between fork and exec.
    std::vector<char *> args;
    for (const std::string &arg : argv)
        args.push_back(const_cast<char *>(arg.c_str()));
    args.push_back(nullptr);
    modes_ = SavePortModes(portFd_);
    // The programs read and write the port as it blocks; the port's own
    // descriptor shares that flag, and gets it back at the end.
    portFlags_ = ::fcntl(portFd_, F_GETFL);
    ::fcntl(portFd_, F_SETFL, portFlags_ & ~O_NONBLOCK);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // A group of its own, so that an end reaches whatever it starts.
        ::setpgid(0, 0);
        ::dup2(portFd_, STDIN_FILENO);
        ::dup2(portFd_, STDOUT_FILENO);
        ::dup2(pipeFds[1], STDERR_FILENO);
        // The program gets the port and nothing else of Morvik's: not its
        // log, its history or a descriptor a library left inheritable.
        ::close_range(3, ~0u, 0);
        if (::chdir(folder.c_str()) != 0)
            ::_exit(126);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    // Kept now, as the close below may overwrite errno.
    const int forkError = errno;
    ::close(pipeFds[1]);
    if (pid < 0) {
        ::close(pipeFds[0]);
        ::fcntl(portFd_, F_SETFL, portFlags_);
        return LogFileErrorFromErrno(forkError);
    }
    ::setpgid(pid, pid);
    // Both sides call setpgid, so the group exists whichever runs first, and kill(-pid_) can reach
    // it once start returns.
    pid_ = pid;
    errors_ = pipeFds[0];
    ::fcntl(errors_, F_SETFL, ::fcntl(errors_, F_GETFL) | O_NONBLOCK);
    alarm_->ringIn(kPollMs);
    return ERROR_SUCCESS;
}

void ChildTransfer::cancel()
{
    if (pid_ <= 0 || cancelled_)
        return;
    cancelled_ = true;
    ::kill(-pid_, SIGTERM);
    // poll sends SIGKILL at this time if the child has not ended on SIGTERM.
    killAtMs_ = clock_->nowMs() + kKillAfterMs;
    alarm_->ringIn(0);
}

void ChildTransfer::readErrors()
{
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(errors_, buffer, sizeof buffer)) > 0)
        progress_.take(std::string(buffer, std::size_t(n)));
}

void ChildTransfer::poll()
{
    if (pid_ <= 0)
        return;
    readErrors();
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        ended(status);
        return;
    }
    // A program that said it was done gets kLingerMs to leave by itself. After a cancel the time
    // set there stands.
    if (progress_.complete() && !complete_ && !cancelled_) {
        complete_ = true;
        killAtMs_ = clock_->nowMs() + kLingerMs;
    }
    if (killAtMs_ >= 0 && clock_->nowMs() >= killAtMs_)
        ::kill(-pid_, SIGKILL);
    alarm_->ringIn(kPollMs);
}

void ChildTransfer::ended(int status)
{
    // What the program wrote just before its exit may still be in the pipe.
    readErrors();
    ::close(errors_);
    errors_ = -1;
    pid_ = -1;
    alarm_->unset();
    ::fcntl(portFd_, F_SETFL, portFlags_);
    RestorePortModes(portFd_, modes_);
    // By now the child is reaped and the port has its flags and modes back, so the cancel bytes
    // below go out under the port's own settings.
    DWORD code = ERROR_SUCCESS;
    if (cancelled_) {
        // The far end's program gives up on the protocol's cancel.
        for (int i = 0; i < kCancelCount; ++i)
            TransmitCommChar(port_, kCancel);
        for (int i = 0; i < kCancelCount; ++i)
            TransmitCommChar(port_, kBackspace);
        code = ERROR_OPERATION_ABORTED;
    } else if (!complete_ && (!WIFEXITED(status) || WEXITSTATUS(status) != 0)) {
        // Once complete_ is set the exit status no longer counts: a child killed for lingering
        // still ends in ERROR_SUCCESS.
        code = ERROR_GEN_FAILURE;
    }
    if (events_.finished)
        events_.finished(code);
}
