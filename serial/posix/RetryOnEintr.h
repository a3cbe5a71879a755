#pragma once
#include <cerrno>

// Calls again while the call fails with EINTR: a signal came before it did
// anything. Returns what the last call returned, with errno as it left it.
template <class Call> auto RetryOnEintr(Call call)
{
    decltype(call()) result;
    do
        result = call();
    while (result < 0 && errno == EINTR);
    return result;
}
