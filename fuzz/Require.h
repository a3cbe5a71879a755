#pragma once
#include <cstdio>
#include <cstdlib>

// A property that failed is a finding: the fuzzer keeps the input that broke it.
inline void Require(bool holds, const char *property)
{
    if (holds)
        return;
    std::fprintf(stderr, "property broken: %s\n", property);
    std::abort();
}
