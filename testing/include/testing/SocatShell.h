#pragma once
// bash on the far end of a pseudo-terminal that socat makes, as a board's
// shell is on a serial line, with no emulator between: the port is a link in
// a folder of the shell's own, which is also its home. TERM names an
// xterm-like terminal and the prompt is "$ ".
#include <string>
#include <sys/types.h>

class SocatShell {
public:
    // Waits, within a generous guard, until socat has made the port.
    SocatShell();
    ~SocatShell();
    SocatShell(const SocatShell &) = delete;
    SocatShell &operator=(const SocatShell &) = delete;

    bool ready() const;
    const std::string &dir() const { return dir_; }
    std::string port() const { return dir_ + "/port"; }

private:
    std::string dir_;
    pid_t socat_ = -1;
};
