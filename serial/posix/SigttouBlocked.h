#pragma once
#include <csignal>

// Holds SIGTTOU off the calling thread while it lives. The kernel stops a
// background job that sets up or writes to its controlling terminal with
// SIGTTOU, and the port may be that terminal; with the signal held the call
// simply goes through.
class SigttouBlocked {
public:
    SigttouBlocked();
    ~SigttouBlocked();
    SigttouBlocked(const SigttouBlocked &) = delete;
    SigttouBlocked &operator=(const SigttouBlocked &) = delete;

private:
    sigset_t previous_;
};
