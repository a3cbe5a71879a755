/*
 * Runs an interactive bash behind a pseudo-terminal that socat creates and links to a path. The
 * constructor waits for that link, and the destructor stops socat before it deletes the temporary
 * folder.
 */
#include "testing/SocatShell.h"

#include <csignal>
#include <cstdlib>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

SocatShell::SocatShell()
{
    char folder[] = "/tmp/morvik-shell-XXXXXX";
    dir_ = mkdtemp(folder);
    const std::string far = "PTY,link=" + port() + ",raw,echo=0";
    const std::string shell = "EXEC:bash --norc --noprofile -i,pty,setsid,ctty,stderr";
    const char *argv[] = {"socat", far.c_str(), shell.c_str(), nullptr};
    const std::string home = "HOME=" + dir_;
    // The whole environment: nothing from the calling process reaches the shell.
    const char *env[] = {home.c_str(), "TERM=xterm-256color", "LANG=C.UTF-8", "PATH=/usr/bin:/bin", "PS1=$ ", nullptr};
    if (posix_spawnp(&socat_, "socat", nullptr, nullptr, const_cast<char **>(argv), const_cast<char **>(env)) != 0)
        socat_ = -1;
    // At most 3000 waits of 10 ms, about 30 seconds; a failed spawn skips them, and ready() tells
    // the outcome.
    for (int i = 0; i < 3000 && socat_ > 0 && !ready(); ++i)
        usleep(10000);
}

SocatShell::~SocatShell()
{
    if (socat_ > 0) {
        kill(socat_, SIGTERM);
        waitpid(socat_, nullptr, 0);
    }
    std::system(("rm -rf " + dir_).c_str());
}

bool SocatShell::ready() const
{
    struct stat link;
    // stat follows the link, so one whose terminal is gone does not count as ready.
    return socat_ > 0 && stat(port().c_str(), &link) == 0;
}
