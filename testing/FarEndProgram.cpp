/*
 * Forks and runs a program with one descriptor as its standard input and output, and lets the
 * owner poll for its end. Destruction kills and reaps it if that has not happened by then.
 */
#include "testing/FarEndProgram.h"

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

FarEndProgram::FarEndProgram(const std::vector<std::string> &argv, int fd, const std::string &folder)
{
    std::vector<char *> args;
    for (const std::string &arg : argv)
        args.push_back(const_cast<char *>(arg.c_str()));
    args.push_back(nullptr);
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    pid_ = fork();
    if (pid_ == 0) {
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(fd, STDIN_FILENO);
        dup2(fd, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        if (chdir(folder.c_str()) == 0)
            execvp(args[0], args.data());
        // Reached only when chdir or execvp failed; _exit leaves the parent's exit handlers and
        // copied stdio buffers alone.
        _exit(127);
    }
}

FarEndProgram::~FarEndProgram()
{
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

bool FarEndProgram::ended(int &status)
{
    if (pid_ <= 0 || waitpid(pid_, &status, WNOHANG) != pid_)
        return false;
    // The pid is reaped and may be reused, so the destructor must not signal it.
    pid_ = -1;
    return true;
}
