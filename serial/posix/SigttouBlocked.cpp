/*
 * Blocks SIGTTOU and later restores the whole saved mask, keeping a block the caller already had.
 */
#include "posix/SigttouBlocked.h"

#include <pthread.h>

SigttouBlocked::SigttouBlocked()
{
    sigset_t ttou;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    pthread_sigmask(SIG_BLOCK, &ttou, &previous_);
}

SigttouBlocked::~SigttouBlocked()
{
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}
